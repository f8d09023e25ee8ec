#pragma once
// Base of every ability of the hero (standing, jumping, falling, climbing ...). Each ability
// decides once per physics tick whether it wants to start or stop; the ThirdPersonSystem on the
// same object holds the single active slot and settles who gets it.
//
// Per-tick driver (FixedUpdate of every enabled ability): an active ability ends when the core
// is disabled, or when it finishes on animation end and its state has finished, or when
// TryExitAbility says so (tested in that order, stopping at the first that holds); an inactive
// one asks the core to enter when TryEnterAbility says so. There is no global priority: the
// abilities are asked in component order, and a later one takes an occupied slot only if the
// holder is in its IgnoreAbilities.
//
// Virtual operations, in slot order after the lifecycle hooks: the per-tick driver,
// TryEnterAbility, OnEnterAbility, FixedUpdateAbility (called by the core on the active
// ability), TryExitAbility, OnExitAbility, GetEnterState, and the creation step (Awake).
// Overrides of OnEnterAbility / OnExitAbility call the base as well.
//
// A freshly made ability carries its set-up defaults (enter state, transition, root motion and
// camera flags); the hero template may change them.

#include "character/CameraData.h"
#include "data/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"

#include <memory>
#include <string>
#include <vector>

namespace spire {
class PhysicMaterial;
}

namespace Tolmar::ThirdPersonSystem {

class ThirdPersonSystem;
class AnimatorManager;
class InputManager;

class ThirdPersonAbility : public spire::Component {
 public:
  // ---- template settings
  bool Active = false;                             // this ability holds the active slot
  std::string m_EnterState;                        // base-layer state played on start
  float m_TransitionDuration = 0.1f;               // cross-fade of SetState without a time, seconds
  spire::Vector3 m_RootMotionMultiplier{1, 1, 1};  // per-axis factors of root-motion velocity
  bool m_FinishOnAnimationEnd = false;             // ends when the state it plays has finished
  std::vector<spire::Ref<ThirdPersonAbility>> IgnoreAbilities;  // abilities this one may interrupt
  bool m_UseRootMotion = true;                                  // the animator drives horizontal velocity
  bool m_UseRotationRootMotion = false;                         // the animator drives rotation
  bool m_UseVerticalRootMotion = false;                         // the animator drives vertical velocity too
  bool m_AllowCameraZoom = false;                               // the zoom button may zoom while active
  bool m_CustomCameraData = false;                              // the camera uses m_CameraData while active
  std::shared_ptr<Cameras::CameraData> m_CameraData;
  std::shared_ptr<spire::PhysicMaterial> m_AbilityPhysicMaterial;  // on the capsule while active

  // ---- runtime
  spire::Ref<ThirdPersonSystem> m_Engine;
  spire::Ref<AnimatorManager> m_AnimatorManager;
  Brenvik::Core::CallbackList OnEnterAbilityEvent;
  Brenvik::Core::CallbackList OnExitAbilityEvent;
  std::string m_CurrentStatePlaying;  // last base-layer state asked for; empty when inactive
  std::string m_PrevState;            // the one asked for before that

  spire::Vector3 RootMotionMultiplier() const { return m_RootMotionMultiplier; }
  void RootMotionMultiplier(spire::Vector3 value) { m_RootMotionMultiplier = value; }
  bool UseRootMotion() const { return m_UseRootMotion; }
  bool UseRotationRootMotion() const { return m_UseRotationRootMotion; }
  bool UseVerticalRootMotion() const { return m_UseVerticalRootMotion; }
  bool AllowCameraZoom() const { return m_AllowCameraZoom; }
  bool CustomCameraData() const { return m_CustomCameraData; }
  const std::shared_ptr<Cameras::CameraData>& CameraData() const { return m_CameraData; }
  void CameraData(std::shared_ptr<Cameras::CameraData> value) { m_CameraData = std::move(value); }
  const std::shared_ptr<spire::PhysicMaterial>& AbilityPhysicMaterial() const {
    return m_AbilityPhysicMaterial;
  }
  void AbilityPhysicMaterial(std::shared_ptr<spire::PhysicMaterial> value) {
    m_AbilityPhysicMaterial = std::move(value);
  }

  // ---- virtual operations, in slot order
  virtual bool TryEnterAbility() { return false; }
  virtual void OnEnterAbility();
  virtual void FixedUpdateAbility() {}
  virtual bool TryExitAbility() { return false; }
  virtual void OnExitAbility();
  virtual std::string GetEnterState() { return m_EnterState; }

  // Cross-fades the base layer to `newState` unless it is the state this ability already asked
  // for (no restart).
  void SetState(const std::string& newState);
  void SetState(const std::string& newState, float transitionDuration);

  // Yaw-only rotation facing `direction` (its vertical part ignored), plus an offset in degrees.
  static spire::Quaternion GetRotationFromDirection(spire::Vector3 direction, float yawOffset = 0);

  // Movement clearance: a thin capsule cast over (squared speed × step + 0.25) along
  // `direction`; false when it meets a wall or a slope too steep to walk (colliders tagged
  // "Player" never block).
  bool FreeOnMove(spire::Vector3 direction) const;
  // The same cast along the hero's forward; blocked by anything whose normal's up part < 0.5.
  bool FreeOnMove() const;

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Awake() override;        // creation step: caches the core and the animator manager
  void FixedUpdate() override;  // the per-tick driver

  // The hero's input manager, through the core; null when either is missing.
  InputManager* GetInput() const;

 private:
  bool FreeOnMoveCast(spire::Vector3 direction, bool forwardRule) const;
};

// True when |v| is not approximately zero (the "moving input" test of the abilities).
bool IsMoving(spire::Vector3 v);

}  // namespace Tolmar::ThirdPersonSystem
