#pragma once
// Events of interface controls (a button's click, a toggle's or slider's value change): calls
// bound in templates to methods by name, plus listeners added from code.
//
// In a template a binding is {"target": "#Path", "method": "OnClick_Start"}; optional keys:
// "component" (type name, when several components of the target have the method), "argType"
// ("bool", "int", "float" or "string") with "arg" (the value as text) for a fixed argument.
// Without "argType" the method receives the event's own value (the toggle's new state, the
// slider's new value) or nothing.

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

#include <functional>
#include <string>
#include <vector>

namespace spire {

struct PersistentCall {
  Ref<GameObject> target;
  std::string method;
  std::string component;  // type name, or empty for the first component with the method
  std::string argType;    // "", "bool", "int", "float", "string"
  std::string arg;

  // Calls the method; false (logged) when the target or the method is missing.
  bool Invoke(const MethodArg& eventValue) const;
  void VisitFields(FieldVisitor& v);
};

// Calls every binding, in order; the event's value goes to bindings without a fixed argument.
void InvokePersistentCalls(const std::vector<PersistentCall>& calls, const MethodArg& eventValue);

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  std::vector<PersistentCall> calls;  // from templates

  int AddListener(Listener fn) {
    listeners_.push_back({nextId_, std::move(fn)});
    return nextId_++;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }  // code listeners only; bindings stay
  int ListenerCount() const { return static_cast<int>(listeners_.size()); }

  // Template bindings first, then code listeners. Safe against listeners that change the list
  // or destroy the control.
  void Invoke(Args... args) const {
    auto callsCopy = calls;
    auto listenersCopy = listeners_;
    InvokePersistentCalls(callsCopy, ToArg(args...));
    for (const auto& e : listenersCopy) e.fn(args...);
  }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  static MethodArg ToArg() { return {}; }
  template <class A>
  static MethodArg ToArg(const A& a) {
    if constexpr (std::is_same_v<A, bool> || std::is_same_v<A, int> || std::is_same_v<A, float> ||
                  std::is_same_v<A, std::string>)
      return MethodArg(a);
    else
      return {};
  }

  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace spire
