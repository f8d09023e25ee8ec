#pragma once
// A component that exists once per scene: found among the active objects of the current world,
// or created on an empty object named after the class on first access.

#include "ui/framework/SingletonLookup.h"

namespace Brenvik::Core {

template <class T>
class SingletonMono : public spire::Component {
 public:
  static T* Instance() {
    return FindOrMakeSingleton(_instance, [](spire::World& world) {
      return world.CreateGameObject(SingletonName<T>())->template AddComponent<T>();
    });
  }
  // The existing instance or none: for callers that must not create one.
  static T* Find() { return FindSingleton(_instance); }
  static void Destroy() { DestroySingleton(_instance); }

 protected:
  SingletonMono() = default;
  static inline spire::Ref<T> _instance;
};

}  // namespace Brenvik::Core
