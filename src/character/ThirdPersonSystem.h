#pragma once
// The core of the climbing hero. It sits beside a Rigidbody, a CapsuleCollider, an Animator,
// the InputManager, the AnimatorManager and the ability components, and owns:
//   - the ground test and the extra airborne gravity, once per physics tick;
//   - the single active-ability slot (every entry and exit goes through here);
//   - root motion: the animator's per-step movement becomes body velocity and rotation, as the
//     active ability asks (no active ability: nothing moves);
//   - capsule scaling and the capsule's physics material.
//
// Physics tick order on the hero: the input manager, this core, the abilities, then the
// animator manager (the order of the components on the hero template), so an ability's
// request reaches the animator in the same step.

#include "character/CameraData.h"
#include "data/CallbackList.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Vector.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "input/InputManager.h"

#include <memory>
#include <vector>

namespace Tolmar::ThirdPersonSystem {

class ThirdPersonAbility;

class ThirdPersonSystem : public spire::Component {
 public:
  // The default ground mask: layers 0, 14 and 16 to 20.
  static constexpr std::uint32_t kDefaultGroundMask = 2048001;

  // ---- template settings
  spire::LayerMask m_GroundMask{kDefaultGroundMask};  // ground, and obstacles of movement casts
  float m_GroundCheckDistance = 0.35f;                // ground ray length from 0.1 above the feet, metres
  float m_MaxAngleSlope = 45;                         // steepest walkable surface, degrees (exclusive)
  bool m_ApplyExtraGravity = true;
  float m_GravityMultiplier = 2;  // airborne gravity = world gravity × this
  bool m_AlwaysZoomCamera = false;
  std::vector<spire::Ref<spire::Component>> m_BehavioursToDisable;  // off while an ability runs
  Brenvik::Core::CallbackList OnAnyAbilityEnters;                   // after any ability has entered
  Brenvik::Core::CallbackList OnAnyAbilityExits;                    // after the active ability has exited

  // ---- runtime
  spire::Ref<ThirdPersonAbility> m_ActiveAbility;
  spire::Ref<Tolmar::ThirdPersonSystem::InputManager> m_InputManager;
  float _capsuleOriginHeight = 0;
  spire::Vector3 _capsuleOriginCenter;
  std::shared_ptr<spire::PhysicMaterial> capsuleOriginalMaterial;
  bool isZomming = false;

  // ---- slot
  // Makes `ability` the active one: disables m_BehavioursToDisable, gives an interrupted
  // ability its exit call (without the exit event), enters, raises OnAnyAbilityEnters.
  void EnterAbility(ThirdPersonAbility* ability);
  // Lets `ability` in when the slot is empty or the holder is in its IgnoreAbilities.
  void OnTryEnterAbility(ThirdPersonAbility* ability);
  // Ends `ability` if it is the active one (otherwise nothing); the form without argument ends
  // whichever is active.
  void ExitActiveAbility(ThirdPersonAbility* ability);
  void ExitActiveAbility();

  // Capsule centre and height = the recorded ones × scale (radius unchanged); 1 restores them.
  void ScaleCapsule(float scale);

  // ---- properties
  ThirdPersonAbility* ActiveAbility() const;
  Tolmar::ThirdPersonSystem::InputManager* InputManager() const { return m_InputManager.Get(); }
  Cameras::CharacterCameraRig* CamController() const;
  spire::Rigidbody* m_Rigidbody() const { return rigidbody_.Get(); }
  void m_Rigidbody(spire::Rigidbody* body) { rigidbody_ = body; }
  spire::Animator* m_Animator() const { return animator_.Get(); }
  void m_Animator(spire::Animator* animator) { animator_ = animator; }
  spire::CapsuleCollider* m_Capsule() const { return capsule_.Get(); }
  void m_Capsule(spire::CapsuleCollider* capsule) { capsule_ = capsule; }
  bool IsGrounded() const { return isGrounded_; }
  void IsGrounded(bool value) { isGrounded_ = value; }
  spire::Vector3 GroundNormal() const { return groundNormal_; }
  void GroundNormal(spire::Vector3 value) { groundNormal_ = value; }
  spire::LayerMask GroundMask() const { return m_GroundMask; }
  void GroundMask(spire::LayerMask mask) { m_GroundMask = mask; }
  float MaxAngleSlope() const { return m_MaxAngleSlope; }
  float CapsuleOriginalHeight() const { return _capsuleOriginHeight; }
  bool IsZooming() const { return isZomming; }
  float GroundCheckDistance() const { return groundCheckDistance_; }  // the length in use
  void GroundCheckDistance(float value) { groundCheckDistance_ = value; }
  bool IsSequencePlaying() const { return isSequencePlaying_; }
  void IsSequencePlaying(bool value) { isSequencePlaying_ = value; }

  bool HandlesAnimatorMove() const override { return true; }
  void OnAnimatorMove() override;

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Awake() override;
  void FixedUpdate() override;

 private:
  void CheckGround();
  void ApplyAirborneGravity();
  void HandleGrounded();
  void SetBehavioursEnabled(bool enabled);

  spire::Ref<spire::Rigidbody> rigidbody_;
  spire::Ref<spire::Animator> animator_;
  spire::Ref<spire::CapsuleCollider> capsule_;
  spire::Ref<spire::Component> cameraController_;  // a component that is a CharacterCameraRig
  bool isGrounded_ = false;
  spire::Vector3 groundNormal_ = spire::Vector3::Up();
  float groundCheckDistance_ = 0.35f;
  bool isSequencePlaying_ = false;
};

}  // namespace Tolmar::ThirdPersonSystem
