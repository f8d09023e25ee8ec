/*
 * Holds the tweens of a world and advances them in Update, giving each the scaled or the unscaled
 * delta. Tweens added during the pass wait in a second list that is merged at its end. The kill
 * methods leave both lists in place, and a later Update sweeps out the tweens that are done.
 * Queries look at both lists, so a tween still waiting counts as well.
 */
#include "engine/tween/TweenEngine.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/tween/TweenAnimation.h"

#include <algorithm>

namespace spire {

void RegisterTweenTypes() {
  TypeRegistry::Register<TweenAnimation, Component>("TweenAnimation")
      .Method("PlayForward", &TweenAnimation::PlayForward)
      .Method("PlayBackwards", &TweenAnimation::PlayBackwards)
      .Method("Restart", &TweenAnimation::Restart)
      .Method("Rewind", &TweenAnimation::Rewind)
      .Method("Pause", &TweenAnimation::Pause)
      .Method("Kill", &TweenAnimation::Kill);
}

TweenEngine* TweenEngine::Current() {
  World* world = World::Current();
  auto* sub = world ? world->GetSubsystem<TweenSubsystem>() : nullptr;
  if (!sub) {
    // The flag is static, so the error appears once per process, not once per world.
    static bool reported = false;
    if (!reported) Log::Error("tween: the current world has no tween subsystem; tweens will not run");
    reported = true;
    return nullptr;
  }
  return &sub->Engine();
}

// During an update the new tween goes to added_, so the list being walked does not grow and the
// tween is not advanced by a delta that began before it existed.
void TweenEngine::Add(TweenPtr tween) {
  if (!tween) return;
  (updating_ ? added_ : tweens_).push_back(std::move(tween));
}

void TweenEngine::Update(float scaledDelta, float unscaledDelta) {
  updating_ = true;
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    TweenPtr t = tweens_[i];  // a callback may kill it
    if (t->ShouldLeaveEngine()) continue;
    // A tween whose linked object is gone is killed before Advance could call into that object.
    if (!t->LinkAlive()) {
      t->Kill();
      continue;
    }
    t->Advance(t->UsesUnscaledTime() ? unscaledDelta : scaledDelta);
  }
  updating_ = false;
  // Erasing waits until the loop is over, because removing entries during it would shift the
  // indices.
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                               [](const TweenPtr& t) { return t->ShouldLeaveEngine(); }),
                tweens_.end());
  for (auto& t : added_) tweens_.push_back(std::move(t));
  added_.clear();
}

// A matching sequence adds one to the result, however many of its tweens have the target.
int TweenEngine::Kill(const void* target, bool complete) {
  if (!target) return 0;
  int n = 0;
  for (auto* list : {&tweens_, &added_}) {
    // The index, the size read on each turn and the held copy stay valid if a kill leads to new
    // tweens being added.
    for (std::size_t i = 0; i < list->size(); ++i) {
      TweenPtr t = (*list)[i];
      if (t->IsActive() && !t->ShouldLeaveEngine() && t->HasTarget(target)) {
        t->Kill(complete);
        ++n;
      }
    }
  }
  return n;
}

int TweenEngine::KillAll(bool complete) {
  int n = 0;
  for (auto* list : {&tweens_, &added_}) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      TweenPtr t = (*list)[i];
      if (t->IsActive() && !t->ShouldLeaveEngine()) {
        t->Kill(complete);
        ++n;
      }
    }
  }
  return n;
}

bool TweenEngine::IsTweening(const void* target) const {
  for (const auto* list : {&tweens_, &added_})
    for (const auto& t : *list)
      if (!t->ShouldLeaveEngine() && t->HasTarget(target)) return true;
  return false;
}

int TweenEngine::ActiveCount() const {
  int n = 0;
  for (const auto* list : {&tweens_, &added_})
    for (const auto& t : *list) n += t->ShouldLeaveEngine() ? 0 : 1;
  return n;
}

void TweenSubsystem::Animate(World& world) {
  const Clock& clock = world.GetClock();
  engine_.Update(clock.deltaTime, clock.unscaledDeltaTime);
}

}  // namespace spire
