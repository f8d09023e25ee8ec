#pragma once
// A clickable control: a click (press and release over it, without a drag) while it is
// interactable invokes onClick — template bindings, then code listeners.

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace spire {

class Button : public Selectable {
 public:
  UIEvent<> onClick;

  // Clicks it from code (only when active and interactable, as a pointer click).
  void Press();

  std::uint32_t PointerEventMask() const override;
  void OnPointerEvent(PointerEventType type, PointerEventData& data) override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace spire
