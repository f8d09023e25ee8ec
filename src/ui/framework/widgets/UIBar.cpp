/*
 * Raises the image's fill towards fillAmount a little each frame, taking the image from the same
 * object if none is assigned.
 */
#include "ui/framework/widgets/UIBar.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"

namespace Brenvik::Core {

void UIBar::Start() {
  if (!image) image = GetComponent<spire::Image>();
}

void UIBar::Update() {
  spire::Image* i = image.Get();
  // The step is the frame time, so the fill grows by 1 per second: from 0.2 to 0.7 takes about 0.5
  // s.
  if (i && i->FillAmount() < fillAmount) i->SetFillAmount(i->FillAmount() + spire::Time::DeltaTime());
}

void UIBar::VisitFields(spire::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("image", image);
  v.Field("fillAmount", fillAmount);
}

void UIBar::Register() {
  spire::TypeRegistry::Register<UIBar, spire::Component>("UIBar").Method("SetFillAmount",
                                                                         &UIBar::SetFillAmount);
}

}  // namespace Brenvik::Core
