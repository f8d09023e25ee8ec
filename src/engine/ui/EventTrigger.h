#pragma once
// Calls methods on pointer events, set up in templates:
//   {"type": "EventTrigger", "triggers": [{"eventID": "PointerDown",
//       "callback": [{"target": "#", "method": "InputButtonDown"}]}]}
// eventID is one of PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick,
// BeginDrag, Drag, EndDrag, InitializePotentialDrag. Bindings are those of UIEvent.h (with
// or without a fixed argument). Code may add listeners too.

#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

#include <functional>

namespace spire {

struct EventTriggerEntry {
  std::string eventID;
  std::vector<PersistentCall> callback;
  void VisitFields(FieldVisitor& v);
};

class EventTrigger final : public Component, public PointerEventHandler {
 public:
  std::vector<EventTriggerEntry> triggers;

  int AddListener(PointerEventType type, std::function<void(PointerEventData&)> fn);
  void RemoveListener(int id);

  std::uint32_t PointerEventMask() const override;
  void OnPointerEvent(PointerEventType type, PointerEventData& data) override;
  void VisitFields(FieldVisitor& v) override;

 protected:
  void Awake() override;

 private:
  struct Listener {
    int id;
    PointerEventType type;
    std::function<void(PointerEventData&)> fn;
  };
  std::vector<Listener> listeners_;
  int nextId_ = 1;
};

}  // namespace spire
