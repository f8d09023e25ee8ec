/*
 * Keeps one process-wide table of setters and getters, so that animation code can drive component
 * properties it does not know at compile time. Register fills the table, Find returns a pointer
 * into it, and Accepts then tells whether a given component may be handed to that entry's
 * functions.
 */
#include "engine/animation/AnimatedProperties.h"

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <deque>

namespace spire {
namespace {

// A deque keeps the addresses of registered entries stable.
std::deque<AnimatedProperty>& Table() {
  static std::deque<AnimatedProperty> table;
  return table;
}

}  // namespace

void AnimatedProperties::Register(const std::string& typeName, const std::string& property, int channels,
                                  std::function<void(Component&, Vector4)> set,
                                  std::function<Vector4(const Component&)> get) {
  AnimatedProperty entry{typeName, property, std::clamp(channels, 1, 4), std::move(set), std::move(get)};
  for (auto& p : Table()) {
    if (p.typeName == typeName && p.name == property) {
      // Overwritten in place, so pointers that Find gave out earlier stay valid and now see the
      // new functions.
      p = std::move(entry);
      return;
    }
  }
  Table().push_back(std::move(entry));
}

const AnimatedProperty* AnimatedProperties::Find(std::string_view typeName, std::string_view property) {
  for (const auto& p : Table())
    if (p.typeName == typeName && p.name == property) return &p;
  return nullptr;
}

bool AnimatedProperties::Accepts(const AnimatedProperty& property, const Component& component) {
  const TypeInfo* type = component.Type();
  if (!type) return false;
  // The exact type matches by name alone; only a derived type needs the wanted type looked up in
  // the registry.
  if (type->name == property.typeName) return true;
  const TypeInfo* wanted = TypeRegistry::Find(property.typeName);
  return wanted && type->IsA(*wanted);
}

}  // namespace spire
