/*
 * Turns click events into onClick calls. Each pointer event goes to Selectable first; a click then
 * calls Press, which tests that the control is active and interactable, so clicks from code and
 * from the pointer obey the same rule.
 */
#include "engine/ui/Button.h"

#include "engine/core/Reflection.h"

namespace spire {

void Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

std::uint32_t Button::PointerEventMask() const {
  return Selectable::PointerEventMask() | PointerEventBit(PointerEventType::Click);
}

void Button::OnPointerEvent(PointerEventType type, PointerEventData& data) {
  Selectable::OnPointerEvent(type, data);
  if (type == PointerEventType::Click) Press();
}

void Button::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  v.Field("onClick", onClick.calls);
}

}  // namespace spire
