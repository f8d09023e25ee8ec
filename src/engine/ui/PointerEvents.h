#pragma once
// Pointer events of the interface. The event system finds the topmost raycast target under the
// pointer and sends each event to the nearest object, from the target up through its parents,
// that has an active, enabled component handling that event; every such component of that
// object receives it.

#include "engine/core/GameObject.h"
#include "engine/core/Vector.h"

#include <cstdint>
#include <string_view>

namespace spire {

enum class PointerEventType : std::uint32_t {
  Enter,                    // the pointer came over the object (hover)
  Exit,                     // the pointer left it
  Down,                     // pressed over it
  Up,                       // released, sent to the object that received Down
  Click,                    // released over the same object that was pressed, without a drag
  BeginDrag,                // the pressed pointer moved past the drag threshold
  Drag,                     // moved while dragging
  EndDrag,                  // released after a drag
  InitializePotentialDrag,  // pressed over an object that could be dragged
  Count
};

constexpr std::uint32_t PointerEventBit(PointerEventType t) { return 1u << static_cast<std::uint32_t>(t); }

// "PointerDown", "Drag", ... → the type; false for an unknown name.
bool ParsePointerEventType(std::string_view name, PointerEventType& out);
const char* PointerEventTypeName(PointerEventType t);

struct PointerEventData {
  Vector2 position;               // pixels, origin at the bottom left
  Vector2 delta;                  // since the last frame, pixels
  Vector2 pressPosition;          // where the pointer went down
  Ref<GameObject> currentTarget;  // topmost raycast target under the pointer
  Ref<GameObject> pointerPress;   // object that received Down
  Ref<GameObject> pointerDrag;    // object that received BeginDrag
  bool dragging = false;
  bool eligibleForClick = false;
  int clickCount = 0;
};

// Implemented by components that react to pointer events (controls, EventTrigger, game widgets).
class PointerEventHandler {
 public:
  virtual ~PointerEventHandler() = default;
  // Bits of PointerEventBit for the events this component wants.
  virtual std::uint32_t PointerEventMask() const = 0;
  virtual void OnPointerEvent(PointerEventType type, PointerEventData& data) = 0;
};

}  // namespace spire
