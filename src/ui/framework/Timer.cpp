/*
 * Keeps the task by value in a coroutine run by the given component; without a component the task
 * is dropped.
 */
#include "ui/framework/Timer.h"

namespace Brenvik::Core {

void Timer::Schedule(spire::Component* _behaviour, float delay, Task task) {
  behaviour = _behaviour;
  if (_behaviour) _behaviour->StartSequence(DoTask(std::move(task), delay));
}

spire::Sequence Timer::DoTask(Task task, float delay) {
  co_await spire::Wait(delay);
  if (task) task();
}

}  // namespace Brenvik::Core
