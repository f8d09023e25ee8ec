#pragma once
// A component that exists once: found among the active objects of the current world, or built
// from the template "Prefabs/<class name>" on first access.

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace Brenvik::Core {

template <class T>
class SingletonPrefab : public spire::Component {
 public:
  static T* Instance() {
    if (T* existing = _instance.Get()) return existing;
    spire::World* world = spire::World::Current();
    if (!world) return nullptr;
    T* found = world->template FindObjectOfType<T>();
    if (!found) {
      const spire::TypeInfo* type = spire::TypeRegistry::Of<T>();
      std::string name = type ? type->name : std::string("Singleton");
      spire::GameObject* original = spire::Resources::LoadPrefab("Prefabs/" + name);
      spire::GameObject* copy = original ? spire::Instantiate(original) : nullptr;
      found = copy ? copy->template GetComponent<T>() : nullptr;
      if (copy) copy->SetName(name);
      if (!found) spire::Log::Error("singleton: the template Prefabs/{} has no {} component", name, name);
    }
    _instance = found;
    return found;
  }

  static void Destroy() {
    if (T* existing = _instance.Get()) spire::Destroy(existing);
    _instance = nullptr;
  }

 protected:
  SingletonPrefab() = default;
  static inline spire::Ref<T> _instance;
};

}  // namespace Brenvik::Core
