/*
 * Runs calls that templates bind by name: it resolves the target object, takes either the event's
 * value or a fixed argument parsed from text, and looks through the target's components for the
 * method. A binding that cannot be resolved logs a warning and returns false, and the bindings
 * after it still run.
 */
#include "engine/ui/UIEvent.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

#include <cstdlib>

namespace spire {
namespace {

bool ParseFixedArg(const PersistentCall& call, MethodArg& out) {
  const std::string& t = call.argType;
  if (t == "bool") {
    out = call.arg == "true" || call.arg == "1";
  } else if (t == "int") {
    // Text that does not start with a number gives 0 without a warning, here and for float.
    out = std::atoi(call.arg.c_str());
  } else if (t == "float") {
    out = static_cast<float>(std::atof(call.arg.c_str()));
  } else if (t == "string") {
    out = call.arg;
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool PersistentCall::Invoke(const MethodArg& eventValue) const {
  GameObject* go = target.Get();
  if (!go) {
    Log::Warning("ui: the binding of \"{}\" has no target object", method);
    return false;
  }
  MethodArg arg = eventValue;
  if (!argType.empty() && !ParseFixedArg(*this, arg)) {
    Log::Warning("ui: binding {}.{}: unknown argument type \"{}\"", go->Name(), method, argType);
    return false;
  }
  for (Component* c : go->GetComponents<Component>()) {
    const TypeInfo* type = c->Type();
    if (!type) continue;
    if (!component.empty()) {
      const TypeInfo* wanted = TypeRegistry::Find(component);
      // The test accepts derived types too, so a binding that names Selectable can reach a Toggle.
      if (!wanted || !type->IsA(*wanted)) continue;
    }
    if (type->FindMethod(method)) {
      InvokeMethod(*c, method, arg);
      // The search ends at the first component that has the method; a second one with the same
      // method is not called.
      return true;
    }
  }
  Log::Warning("ui: {} has no bound method \"{}\"{}", go->Name(), method,
               component.empty() ? std::string() : " on " + component);
  return false;
}

void PersistentCall::VisitFields(FieldVisitor& v) {
  v.Field("target", target);
  v.Field("method", method);
  v.Field("component", component);
  v.Field("argType", argType);
  v.Field("arg", arg);
}

void InvokePersistentCalls(const std::vector<PersistentCall>& calls, const MethodArg& eventValue) {
  for (const auto& call : calls) call.Invoke(eventValue);
}

}  // namespace spire
