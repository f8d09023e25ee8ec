/*
 * Maps event names to pointer event types and forwards each event to the calls set up in data and
 * to the listeners added by code. The mask tells the dispatcher which events are wanted, and
 * OnPointerEvent then filters both lists by type again.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace spire {
namespace {

// The index is cast straight to PointerEventType, so the order must follow the enum; the assertion
// checks only the count.
constexpr const char* kNames[] = {"PointerEnter", "PointerExit",  "PointerDown",
                                  "PointerUp",    "PointerClick", "BeginDrag",
                                  "Drag",         "EndDrag",      "InitializePotentialDrag"};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<size_t>(PointerEventType::Count));

}  // namespace

bool ParsePointerEventType(std::string_view name, PointerEventType& out) {
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(PointerEventType::Count); ++i) {
    if (name == kNames[i]) {
      out = static_cast<PointerEventType>(i);
      return true;
    }
  }
  return false;
}

const char* PointerEventTypeName(PointerEventType t) {
  auto i = static_cast<std::uint32_t>(t);
  return i < static_cast<std::uint32_t>(PointerEventType::Count) ? kNames[i] : "?";
}

void EventTriggerEntry::VisitFields(FieldVisitor& v) {
  v.Field("eventID", eventID);
  v.Field("callback", callback);
}

int EventTrigger::AddListener(PointerEventType type, std::function<void(PointerEventData&)> fn) {
  listeners_.push_back({nextId_, type, std::move(fn)});
  // Ids count up from 1 and are not handed out again after a removal.
  return nextId_++;
}

void EventTrigger::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

// Rebuilt on each call, so edits to either list count at the next query. Unknown names add no bit.
std::uint32_t EventTrigger::PointerEventMask() const {
  std::uint32_t mask = 0;
  PointerEventType t;
  for (const auto& e : triggers)
    if (ParsePointerEventType(e.eventID, t)) mask |= PointerEventBit(t);
  for (const auto& l : listeners_) mask |= PointerEventBit(l.type);
  return mask;
}

void EventTrigger::OnPointerEvent(PointerEventType type, PointerEventData& data) {
  // Both lists are copied because a callback may change them; a listener removed midway still gets
  // this event.
  auto entries = triggers;
  auto listeners = listeners_;
  PointerEventType t;
  // The configured calls run before the listeners and receive no event data.
  for (const auto& e : entries)
    if (ParsePointerEventType(e.eventID, t) && t == type) InvokePersistentCalls(e.callback, {});
  for (const auto& l : listeners)
    if (l.type == type) l.fn(data);
}

// Unknown names are only reported; their entries stay in the list and are skipped.
void EventTrigger::Awake() {
  PointerEventType t;
  for (const auto& e : triggers)
    if (!ParsePointerEventType(e.eventID, t))
      Log::Warning("ui: {}: EventTrigger has an unknown eventID \"{}\"", Name(), e.eventID);
}

void EventTrigger::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("triggers", triggers);
}

}  // namespace spire
