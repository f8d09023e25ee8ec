#pragma once
// The character package's bus of named events ("Damage", "OnHealthChanged", "Restart"). One
// list is shared by the whole game; a GlobalEvents component starts it afresh when created, so
// registrations made before that are lost. Registrations are never removed: handlers bound to
// a component should hold it weakly and do nothing once it is gone.

#include "engine/core/Component.h"

#include <any>
#include <functional>
#include <string>
#include <vector>

namespace spire {
class GameObject;
}

namespace Tolmar::ThirdPersonSystem {

// Callbacks taking (target object, parameter of any type); several combine into one and run
// in the order they were added.
class GameAction {
 public:
  using Callback = std::function<void(spire::GameObject* target, const std::any& parameter)>;

  GameAction() = default;
  GameAction(Callback callback) { Add(std::move(callback)); }  // NOLINT: implicit on purpose

  void Add(Callback callback) {
    if (callback) callbacks_.push_back(std::move(callback));
  }
  GameAction& operator+=(Callback callback) {
    Add(std::move(callback));
    return *this;
  }
  void Invoke(spire::GameObject* target, const std::any& parameter) const;
  bool Empty() const { return callbacks_.empty(); }
  std::size_t Count() const { return callbacks_.size(); }

 private:
  std::vector<Callback> callbacks_;
};

struct GameEvent {
  GameEvent(std::string eventName, GameAction::Callback callback)
      : EventName(std::move(eventName)), ExecuteEvent(std::move(callback)) {}

  std::string EventName;
  GameAction ExecuteEvent;
};

class GlobalEvents : public spire::Component {
 public:
  // The shared list, created empty on first use.
  static std::vector<GameEvent>& gameEvents();

  // Combines the callback into the first event of that name, or appends a new event.
  static void AddEvent(const std::string& eventName, GameAction::Callback callback);
  // Calls every event of that name in list order; an unknown name does nothing.
  static void ExecuteEvent(const std::string& eventName, spire::GameObject* target = nullptr,
                           const std::any& parameter = {});

  static void Register();

 protected:
  void Awake() override;
};

// Reads a float parameter of an event (float, double or int); 0 for anything else.
float EventFloat(const std::any& parameter);

}  // namespace Tolmar::ThirdPersonSystem
