#pragma once
// The one place through which abilities (and the run's hazards) drive the hero's animator:
// per-layer state requests, carried out in the next physics tick of this component so that
// animator changes stay in step with physics, damped movement parameters, and the
// finished-animation test.

#include "character/AnimatorState.h"
#include "engine/core/Component.h"

#include <array>
#include <optional>
#include <string>

namespace spire {
class Animator;
}

namespace Tolmar::ThirdPersonSystem {

class AnimatorManager : public spire::Component {
 public:
  static constexpr int BaseLayerIndex = 0;
  static constexpr int UpperLayerIndex = 1;
  static constexpr int RightArm = 2;
  static constexpr int LeftArm = 3;
  static constexpr int kLayerCount = 4;

  // ---- template settings
  float m_TransitionDuration = 0.1f;  // default cross-fade and damping time, seconds
  std::string m_ForwardAnimatorParameter = "Forward";
  std::string m_HorizontalAnimatorParameter = "Horizontal";
  std::string m_TurnAnimatorParameter = "Turn";

  spire::Ref<spire::Animator> m_Animator;  // the animator of this object, found on creation
  std::array<std::optional<AnimatorState>, kLayerCount> m_AnimatorStates;

  // Replaces the request of `layer` (0..3); nothing reaches the animator before the next tick.
  void SetAnimatorState(const std::string& newState);
  void SetAnimatorState(const std::string& newState, float transitionDuration, int layer);

  // Damped sets use the physics step length as the time step.
  void SetFloatParameter(const std::string& parameter, float value, float dampTime);
  void SetFloatParameter(const std::string& parameter, float value);
  void SetForwardParameter(float value);
  void SetForwardParameter(float value, float dampTime);
  void SetHorizontalParameter(float value);
  void SetHorizontalParameter(float value, float dampTime);
  void SetTurnParameter(float turn);
  void SetTurnParameter(float turn, float dampTime);

  // True while `state` is the layer's current state and is in the last tenth of a play-through
  // (fractional normalised time >= 0.9); looping states count only with includeLoop.
  bool HasFinishedAnimation(const std::string& state) const;
  bool HasFinishedAnimation(const std::string& state, int layer, bool includeLoop) const;

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Awake() override;
  void FixedUpdate() override;
};

}  // namespace Tolmar::ThirdPersonSystem
