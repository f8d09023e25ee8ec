/*
 * Holds the animators and clip players of a world and advances them with the delta time that suits
 * their mode. Entries join through Add, and leave through Remove or when their component is
 * destroyed. A removed entry is only set to null, and the gaps are closed at the start of the next
 * pass, so the lists can change while a pass is walking them.
 */
#include "engine/animation/AnimationSubsystem.h"

#include "engine/animation/AnimatedProperties.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <algorithm>

namespace spire {

void RegisterAnimationTypes() {
  AnimationClip::RegisterLoader();
  AnimatorController::RegisterLoader();
  TypeRegistry::Register<Animator, Component>("Animator");
  TypeRegistry::Register<ClipPlayer, Component>("ClipPlayer")
      .Method("Play", static_cast<void (ClipPlayer::*)()>(&ClipPlayer::Play))
      .Method("PlayClip", &ClipPlayer::PlayClip)
      .Method("Stop", &ClipPlayer::Stop);
}

AnimationSubsystem* AnimationSubsystem::Of(const Component& component) {
  World* world = component.GetWorld();
  return world ? world->GetSubsystem<AnimationSubsystem>() : nullptr;
}

// Erasing shifts later entries, so this may run only before a pass starts, never from within one.
template <class T>
void AnimationSubsystem::Compact(std::vector<T*>& list, bool& holes) {
  if (!holes) return;
  list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
  holes = false;
}

void AnimationSubsystem::Add(Animator* animator) {
  // An animator added twice would otherwise be advanced twice per pass.
  if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end())
    animators_.push_back(animator);
}

void AnimationSubsystem::Remove(Animator* animator) {
  for (auto& a : animators_)
    if (a == animator) {
      // Not erased here: a pass may be under way, and shifting the list would make its index skip
      // an entry.
      a = nullptr;
      animatorHoles_ = true;
    }
}

void AnimationSubsystem::Add(ClipPlayer* player) {
  if (std::find(players_.begin(), players_.end(), player) == players_.end()) players_.push_back(player);
}

void AnimationSubsystem::Remove(ClipPlayer* player) {
  for (auto& p : players_)
    if (p == player) {
      p = nullptr;
      playerHoles_ = true;
    }
}

void AnimationSubsystem::OnComponentDestroyed(Component* component) {
  // Harmless if the component has already removed itself, as no entry matches then.
  if (auto* a = dynamic_cast<Animator*>(component)) Remove(a);
  if (auto* p = dynamic_cast<ClipPlayer*>(component)) Remove(p);
}

void AnimationSubsystem::PhysicsAnimate(World&, float step) {
  Compact(animators_, animatorHoles_);
  // Animators that join during the pass wait for the next one.
  const std::size_t n = animators_.size();
  // Walked by index, because an animator that joins during Advance may reallocate the list and
  // would invalidate iterators.
  for (std::size_t i = 0; i < n; ++i) {
    Animator* a = animators_[i];
    if (a && a->UpdateMode() == AnimatorUpdateMode::AnimatePhysics && a->IsActiveAndEnabled())
      a->Advance(step);
  }
}

void AnimationSubsystem::Animate(World& world) {
  Compact(animators_, animatorHoles_);
  Compact(players_, playerHoles_);
  const Clock& clock = world.GetClock();
  const std::size_t n = animators_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Animator* a = animators_[i];
    // The null test covers entries removed earlier in this same pass.
    if (!a || !a->IsActiveAndEnabled()) continue;
    if (a->UpdateMode() == AnimatorUpdateMode::Normal)
      a->Advance(clock.deltaTime);
    else if (a->UpdateMode() == AnimatorUpdateMode::UnscaledTime)
      a->Advance(clock.unscaledDeltaTime);
  }
  // Counted after the animators have run, so a player that joins during their updates is still
  // advanced this frame.
  const std::size_t m = players_.size();
  for (std::size_t i = 0; i < m; ++i) {
    ClipPlayer* p = players_[i];
    if (p && p->IsActiveAndEnabled())
      p->Advance(p->UsesUnscaledTime() ? clock.unscaledDeltaTime : clock.deltaTime);
  }
}

}  // namespace spire
