#pragma once
// A component that exists once per scene: found among the active objects of the current world,
// or created on an empty object named after the class on first access.

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <string>

namespace Brenvik::Core {

template <class T>
class SingletonMono : public spire::Component {
 public:
  static T* Instance() {
    if (T* existing = _instance.Get()) return existing;
    spire::World* world = spire::World::Current();
    if (!world) return nullptr;
    T* found = world->template FindObjectOfType<T>();
    if (!found) {
      spire::GameObject* object = world->CreateGameObject(ShortName());
      found = object->template AddComponent<T>();
    }
    _instance = found;
    return found;
  }

  // Destroys the component (not its object) and forgets it.
  static void Destroy() {
    if (T* existing = _instance.Get()) spire::Destroy(existing);
    _instance = nullptr;
  }

  // The class name objects are given (the registered type name, or the C++ name).
  static std::string ShortName() {
    const spire::TypeInfo* type = spire::TypeRegistry::Of<T>();
    return type ? type->name : std::string("Singleton");
  }

 protected:
  SingletonMono() = default;
  static inline spire::Ref<T> _instance;
};

}  // namespace Brenvik::Core
