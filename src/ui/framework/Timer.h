#pragma once
// A one-shot deferred call run as a timed sequence of a component: it does not run if that
// component's object is deactivated or destroyed first.

#include "engine/core/Component.h"

#include <functional>

namespace Brenvik::Core {

class Timer {
 public:
  using Task = std::function<void()>;

  // Runs `task` once after `delay` seconds of game time (a delay of 0 runs on a later frame).
  static void Schedule(spire::Component* _behaviour, float delay, Task task);

  static inline spire::Ref<spire::Component> behaviour;  // where the latest task was scheduled

 private:
  static spire::Sequence DoTask(Task task, float delay);
};

}  // namespace Brenvik::Core
