#pragma once
// Plain process-wide singleton: the single instance of T is created with T's parameterless
// constructor on first access and lives until the process ends. Main thread only.

#include <memory>

namespace Brenvik::Core {

template <class T>
class Singleton {
 public:
  static T& Instance() {
    if (!_instance) _instance = std::make_unique<T>();
    return *_instance;
  }

 protected:
  Singleton() = default;

 private:
  static inline std::unique_ptr<T> _instance;  // none until first access
};

}  // namespace Brenvik::Core
