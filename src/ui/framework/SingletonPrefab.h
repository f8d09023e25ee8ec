#pragma once
// A component that exists once: found among the active objects of the current world, or built
// from the template "Prefabs/<class name>" on first access.

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "ui/framework/SingletonLookup.h"

namespace Brenvik::Core {

template <class T>
class SingletonPrefab : public spire::Component {
 public:
  static T* Instance() {
    return FindOrMakeSingleton(_instance, [](spire::World&) -> T* {
      const std::string name = SingletonName<T>();
      spire::GameObject* original = spire::Resources::LoadPrefab("Prefabs/" + name);
      spire::GameObject* copy = original ? spire::Instantiate(original) : nullptr;
      T* made = copy ? copy->template GetComponent<T>() : nullptr;
      if (copy) copy->SetName(name);
      if (!made) spire::Log::Error("singleton: the template Prefabs/{} has no {} component", name, name);
      return made;
    });
  }
  // The existing instance or none: for callers that must not create one.
  static T* Find() { return FindSingleton(_instance); }
  static void Destroy() { DestroySingleton(_instance); }

 protected:
  SingletonPrefab() = default;
  static inline spire::Ref<T> _instance;
};

}  // namespace Brenvik::Core
