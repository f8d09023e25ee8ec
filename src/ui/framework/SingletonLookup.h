#pragma once
// The lookup shared by the component singletons: the stored instance, else the first active one
// in the current world, else one made by `make`.

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <string>

namespace Brenvik::Core {

template <class T, class Make>
T* FindOrMakeSingleton(spire::Ref<T>& slot, Make make) {
  if (T* existing = slot.Get()) return existing;
  spire::World* world = spire::World::Current();
  if (!world) return nullptr;
  T* found = world->template FindObjectOfType<T>();
  if (!found) found = make(*world);
  slot = found;
  return found;
}

// The stored instance, else the first active one in the current world; never creates one.
template <class T>
T* FindSingleton(spire::Ref<T>& slot) {
  if (T* existing = slot.Get()) return existing;
  spire::World* world = spire::World::Current();
  T* found = world ? world->template FindObjectOfType<T>() : nullptr;
  slot = found;
  return found;
}

// Destroys the stored component (not its object) and forgets it.
template <class T>
void DestroySingleton(spire::Ref<T>& slot) {
  if (T* existing = slot.Get()) spire::Destroy(existing);
  slot = nullptr;
}

// The name objects of a singleton are given: the registered type name.
template <class T>
std::string SingletonName() {
  const spire::TypeInfo* type = spire::TypeRegistry::Of<T>();
  return type ? type->name : std::string("Singleton");
}

}  // namespace Brenvik::Core
