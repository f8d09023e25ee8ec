/*
 * Answers presses with scale tweens between the scale recorded in Awake and that scale times
 * kPressedFactor. The tweens run unscaled, so they also play while the game's time scale is 0.
 */
#include "ui/framework/widgets/UITouchScale.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"

namespace Brenvik::Core {

void UITouchScale::Awake() { m_Scale = transform()->LocalScale(); }

std::uint32_t UITouchScale::PointerEventMask() const {
  return spire::PointerEventBit(spire::PointerEventType::Down) |
         spire::PointerEventBit(spire::PointerEventType::Up) |
         spire::PointerEventBit(spire::PointerEventType::Click);
}

void UITouchScale::OnPointerEvent(spire::PointerEventType type, spire::PointerEventData&) {
  spire::Transform* t = transform();
  // Taken from the recorded scale, not the current one, so quick repeated presses do not add up.
  const spire::Vector3 pressed = m_Scale * kPressedFactor;
  if (type == spire::PointerEventType::Down) {
    // Ends the earlier tween first, or two would write the same scale.
    spire::Tweens::Kill(t);
    spire::Tweens::Scale(t, pressed, kSeconds)->SetUnscaled();
  } else if (type == spire::PointerEventType::Up) {
    spire::Tweens::Kill(t);
    auto sequence = spire::Tweens::Sequence();
    // Goes to the pressed scale again first, so a short tap still shows the whole press.
    sequence->Append(spire::Tweens::Scale(t, pressed, kSeconds));
    sequence->Append(spire::Tweens::Scale(t, m_Scale, kSeconds));
    sequence->SetUnscaled();
  }
}

void UITouchScale::VisitFields(spire::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("downScale", downScale);
}

void UITouchScale::Register() {
  spire::TypeRegistry::Register<UITouchScale, spire::Component>("UITouchScale");
}

}  // namespace Brenvik::Core
