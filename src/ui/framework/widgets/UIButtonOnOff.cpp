/*
 * Swaps the sprite of the object's own image by a flag. Start and SetOn both go through Apply, so
 * a flag preset on the component shows without a SetOn call.
 */
#include "ui/framework/widgets/UIButtonOnOff.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"

namespace Brenvik::Core {

void UIButtonOnOff::Start() { Apply(); }

void UIButtonOnOff::SetOn(bool on) {
  m_On = on;
  Apply();
}

void UIButtonOnOff::Apply() {
  // Without an image the flag is still stored, only nothing is drawn.
  if (auto* image = GetComponent<spire::Image>()) image->sprite = m_On ? m_SpriteOn : m_SpriteOff;
}

void UIButtonOnOff::VisitFields(spire::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("m_SpriteOn", m_SpriteOn);
  v.Field("m_SpriteOff", m_SpriteOff);
  v.Field("m_On", m_On);
}

void UIButtonOnOff::Register() {
  spire::TypeRegistry::Register<UIButtonOnOff, spire::Component>("UIButtonOnOff")
      .Method("SetOn", &UIButtonOnOff::SetOn);
}

}  // namespace Brenvik::Core
