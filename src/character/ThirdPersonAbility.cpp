/*
 * Gives abilities their shared life cycle and movement helpers. The per-tick driver does not
 * switch an ability on or off itself: it asks the core, which calls back OnEnterAbility or
 * OnExitAbility, and those keep Active, the animation state and the capsule in step with the slot.
 * Calling the two hooks directly would leave the core's slot out of line with Active.
 */
#include "character/ThirdPersonAbility.h"

#include "character/AnimatorManager.h"
#include "character/ThirdPersonSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "input/InputManager.h"

#include <cmath>

namespace Tolmar::ThirdPersonSystem {

using namespace spire;

bool IsMoving(Vector3 v) { return !Mathf::Approximately(v.Magnitude(), 0.0f); }

void ThirdPersonAbility::Awake() {
  m_Engine = GetComponent<ThirdPersonSystem>();
  m_AnimatorManager = GetComponent<AnimatorManager>();
}

InputManager* ThirdPersonAbility::GetInput() const {
  ThirdPersonSystem* engine = m_Engine.Get();
  return engine ? engine->InputManager() : nullptr;
}

void ThirdPersonAbility::FixedUpdate() {
  ThirdPersonSystem* engine = m_Engine.Get();
  if (!engine) return;
  // The return at the end of this branch keeps an ability that has just ended from asking to enter
  // again in the same tick.
  if (Active) {
    // First reason that holds wins; TryExitAbility may have side effects, so it goes last.
    bool finished = false;
    if (!engine->IsEnabled()) {
      finished = true;
    } else if (m_FinishOnAnimationEnd) {
      AnimatorManager* animator = m_AnimatorManager.Get();
      // Without an animator manager this test is false, and the ability can end only through
      // TryExitAbility or the core.
      finished = animator && animator->HasFinishedAnimation(m_CurrentStatePlaying);
    }
    if (!finished) finished = TryExitAbility();
    if (finished) engine->ExitActiveAbility(this);
    return;
  }
  // A true answer is only a request: the core may refuse it while another ability holds the slot,
  // and the test is then repeated next tick.
  if (TryEnterAbility()) engine->OnTryEnterAbility(this);
}

void ThirdPersonAbility::OnEnterAbility() {
  // Listeners run before Active is set and before the enter state is requested.
  OnEnterAbilityEvent.Invoke();
  Active = true;
  SetState(GetEnterState(), m_TransitionDuration);
  // Only the material is set here; the core's ExitActiveAbility puts the original one back, not
  // OnExitAbility.
  if (m_AbilityPhysicMaterial) {
    if (ThirdPersonSystem* engine = m_Engine.Get())
      if (CapsuleCollider* capsule = engine->m_Capsule()) capsule->SetSharedMaterial(m_AbilityPhysicMaterial);
  }
}

void ThirdPersonAbility::OnExitAbility() {
  OnExitAbilityEvent.Invoke();
  Active = false;
  // Without this, entering again would find the same state name in SetState and not start the
  // animation.
  m_CurrentStatePlaying.clear();
  if (ThirdPersonSystem* engine = m_Engine.Get()) engine->ScaleCapsule(1);
}

void ThirdPersonAbility::SetState(const std::string& newState) { SetState(newState, m_TransitionDuration); }

void ThirdPersonAbility::SetState(const std::string& newState, float transitionDuration) {
  if (newState == m_CurrentStatePlaying) return;
  if (AnimatorManager* animator = m_AnimatorManager.Get())
    animator->SetAnimatorState(newState, transitionDuration, AnimatorManager::BaseLayerIndex);
  // Both names are recorded even when there is no animator manager, so they tell what was asked
  // for, not what is playing.
  m_PrevState = m_CurrentStatePlaying;
  m_CurrentStatePlaying = newState;
}

Quaternion ThirdPersonAbility::GetRotationFromDirection(Vector3 direction, float yawOffset) {
  // Yaw is measured from +z towards +x: direction (0, 0, 1) gives 0 degrees, (1, 0, 0) gives 90.
  float yaw = std::atan2(direction.x, direction.z) * 57.29578f;
  return Quaternion::Euler(0, yaw + yawOffset, 0);
}

bool ThirdPersonAbility::FreeOnMove(Vector3 direction) const { return FreeOnMoveCast(direction, false); }

bool ThirdPersonAbility::FreeOnMove() const { return FreeOnMoveCast(transform()->Forward(), true); }

// Both public forms end here and differ in which normals block. With a 45 degree limit the slope
// rule blocks up to normal.y 0.707 and the forward rule below 0.5, so a surface with 0.6 stops
// only the first. The reach grows quickly: at 8 m/s and a 0.02 s step it is 64 × 0.02 + 0.25 =
// 1.53 m.
bool ThirdPersonAbility::FreeOnMoveCast(Vector3 direction, bool forwardRule) const {
  ThirdPersonSystem* engine = m_Engine.Get();
  CapsuleCollider* capsule = engine ? engine->m_Capsule() : nullptr;
  Rigidbody* body = engine ? engine->m_Rigidbody() : nullptr;
  Vector3 unit = direction.Normalized();
  // No motion meets nothing.
  if (!capsule || !body || unit == Vector3::Zero()) return true;
  Vector3 position = transform()->Position();
  float radius = capsule->Radius();
  // The cast starts well above the feet and uses half the radius, so low steps pass beneath it.
  // With radius 0.3 its lower end is at 0.6 - 0.15 = 0.45. The upper end follows the current
  // height and so comes down with ScaleCapsule.
  Vector3 p1 = position + Vector3::Up() * (radius * 2);
  Vector3 p2 = position + Vector3::Up() * (capsule->Height() - radius);
  // The squared speed, not the speed: a fast body looks much further ahead.
  float distance = body->Velocity().SqrMagnitude() * Time::FixedDeltaTime() + 0.25f;
  float slopeLimit = std::cos(engine->MaxAngleSlope() * Mathf::kDeg2Rad);
  std::vector<RaycastHit> hits = Physics::CapsuleCastAll(
      p1, p2, radius * 0.5f, unit, distance, engine->GroundMask(), QueryTriggerInteraction::Ignore);
  // All hits are examined because a "Player" collider in front must not hide a wall behind it.
  for (const RaycastHit& hit : hits) {
    bool blocking = forwardRule ? hit.normal.y < 0.5f : hit.normal.y <= slopeLimit;
    Collider* collider = hit.collider.Get();
    if (blocking && !(collider && collider->CompareTag("Player"))) return false;
  }
  return true;
}

// Visits the template settings only; Active, the state names and the cached references are runtime
// state and stay out.
void ThirdPersonAbility::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("m_EnterState", m_EnterState);
  v.Field("m_TransitionDuration", m_TransitionDuration);
  v.Field("m_RootMotionMultiplier", m_RootMotionMultiplier);
  v.Field("m_FinishOnAnimationEnd", m_FinishOnAnimationEnd);
  v.Field("IgnoreAbilities", IgnoreAbilities);
  v.Field("m_UseRootMotion", m_UseRootMotion);
  v.Field("m_UseRotationRootMotion", m_UseRotationRootMotion);
  v.Field("m_UseVerticalRootMotion", m_UseVerticalRootMotion);
  v.Field("m_AllowCameraZoom", m_AllowCameraZoom);
  v.Field("m_CustomCameraData", m_CustomCameraData);
  v.Field("m_CameraData", m_CameraData);
  v.Field("m_AbilityPhysicMaterial", m_AbilityPhysicMaterial);
}

void ThirdPersonAbility::Register() {
  TypeRegistry::Register<ThirdPersonAbility, Component>("ThirdPersonAbility");
}

}  // namespace Tolmar::ThirdPersonSystem
