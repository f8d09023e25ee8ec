#pragma once
// Updates the world's animators and clip players: animators in physics mode once per physics
// step (after the physics ticks, before the simulation), the others and the clip players once
// a frame after the frame ticks.

#include "engine/core/Subsystem.h"

#include <vector>

namespace spire {

class Animator;
class ClipPlayer;

// Registers the animation component types, resource loaders and built-in properties.
void RegisterAnimationTypes();

class AnimationSubsystem final : public Subsystem {
 public:
  void PhysicsAnimate(World& world, float step) override;
  void Animate(World& world) override;
  void OnComponentDestroyed(Component* component) override;

  // Animators and players join when they wake and leave when destroyed; updated in joining order.
  void Add(Animator* animator);
  void Remove(Animator* animator);
  void Add(ClipPlayer* player);
  void Remove(ClipPlayer* player);
  // The subsystem of the world `component` lives in, or null.
  static AnimationSubsystem* Of(const Component& component);

 private:
  template <class T>
  static void Compact(std::vector<T*>& list, bool& holes);

  std::vector<Animator*> animators_;
  std::vector<ClipPlayer*> players_;
  bool animatorHoles_ = false, playerHoles_ = false;
};

}  // namespace spire
