/*
 * Keeps callbacks under event names and runs them when a name is fired. AddEvent merges callbacks
 * of one name into a single entry, and ExecuteEvent hands target and parameter to each of them.
 * Handlers run inside the caller's own call, so an event fired by a handler finishes before that
 * handler goes on.
 */
#include "character/GlobalEvents.h"

#include "engine/core/TypeRegistry.h"

namespace Tolmar::ThirdPersonSystem {

void GameAction::Invoke(spire::GameObject* target, const std::any& parameter) const {
  // A handler may register more callbacks while we run; walk a copy.
  std::vector<Callback> callbacks = callbacks_;
  for (const Callback& c : callbacks) c(target, parameter);
}

std::vector<GameEvent>& GlobalEvents::gameEvents() {
  static std::vector<GameEvent> events;
  return events;
}

void GlobalEvents::AddEvent(const std::string& eventName, GameAction::Callback callback) {
  for (GameEvent& e : gameEvents()) {
    if (e.EventName == eventName) {
      e.ExecuteEvent += std::move(callback);
      return;
    }
  }
  gameEvents().emplace_back(eventName, std::move(callback));
}

void GlobalEvents::ExecuteEvent(const std::string& eventName, spire::GameObject* target,
                                const std::any& parameter) {
  // Index walk: a handler may append events (and reallocate the list) while we run.
  auto& events = gameEvents();
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (events[i].EventName != eventName) continue;
    // Copied out because a handler that adds an event may reallocate the list, which would leave a
    // reference into it dangling.
    GameAction action = events[i].ExecuteEvent;
    action.Invoke(target, parameter);
  }
}

void GlobalEvents::Awake() { gameEvents().clear(); }

void GlobalEvents::Register() {
  spire::TypeRegistry::Register<GlobalEvents, spire::Component>("GlobalEvents");
}

float EventFloat(const std::any& parameter) {
  // The cast matches the exact stored type: an int 25 is caught below and gives 25.0, but a long
  // or a string falls through to 0.
  if (const float* f = std::any_cast<float>(&parameter)) return *f;
  if (const double* d = std::any_cast<double>(&parameter)) return static_cast<float>(*d);
  if (const int* i = std::any_cast<int>(&parameter)) return static_cast<float>(*i);
  return 0;
}

}  // namespace Tolmar::ThirdPersonSystem
