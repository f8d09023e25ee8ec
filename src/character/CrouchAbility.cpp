/*
 * Decides from the ground state, the crouch button and a sphere cast overhead whether the hero
 * stays low, and steers him while he does. TryEnterAbility and TryExitAbility are exact opposites,
 * so no situation satisfies both. Entering shrinks the capsule; each tick then splits the input
 * into a turn and a forward amount, which drive the rotation and the animator.
 */
#include "character/CrouchAbility.h"

#include "character/AnimatorManager.h"
#include "character/Locomotion.h"
#include "character/ThirdPersonSystem.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "input/InputManager.h"

#include <cmath>

namespace Tolmar::ThirdPersonSystem {

using namespace spire;

CrouchAbility::CrouchAbility() {
  m_EnterState = "Crouch";
  m_TransitionDuration = 0.2f;
  m_FinishOnAnimationEnd = false;
  m_UseRootMotion = true;
  m_CustomCameraData = true;
}

bool CrouchAbility::CrouchHeld() const {
  InputManager* input = GetInput();
  return input && input->crouchButton().IsPressed();
}

bool CrouchAbility::FreeAbove() const {
  ThirdPersonSystem* engine = m_Engine.Get();
  CapsuleCollider* capsule = engine ? engine->m_Capsule() : nullptr;
  // Without a capsule the way up counts as free, which leaves the button and the ground to decide.
  if (!capsule) return true;
  float height = engine->CapsuleOriginalHeight();
  float radius = capsule->Radius();
  // Sizes come from the original height, not the current one. With height 1.8, radius 0.3 and
  // scale 0.6 the sphere's centre starts at 1.08 - 0.3 - 0.1 = 0.68 and travels 0.72 + 0.1 = 0.82
  // up to 1.5, so its top ends at 1.8, the standing head height.
  Vector3 origin = transform()->Position() + Vector3::Up() * (height * m_CapsuleScale - radius - 0.1f);
  float distance = height - height * m_CapsuleScale + 0.1f;
  RaycastHit hit;
  return !Physics::SphereCast(origin, radius, Vector3::Up(), hit, distance, m_ObstacleMask);
}

bool CrouchAbility::TryEnterAbility() {
  if (!m_Engine) return false;
  // A low ceiling is enough by itself; the button and the ground matter only when the space above
  // is free.
  return !FreeAbove() || (m_Engine->IsGrounded() && CrouchHeld());
}

void CrouchAbility::OnEnterAbility() {
  ThirdPersonAbility::OnEnterAbility();
  if (ThirdPersonSystem* engine = m_Engine.Get()) engine->ScaleCapsule(m_CapsuleScale);
}

void CrouchAbility::FixedUpdateAbility() {
  ThirdPersonSystem* engine = m_Engine.Get();
  InputManager* input = GetInput();
  if (!engine || !input) return;
  Transform& t = *transform();
  Vector3 v = input->RelativeInput();
  if (v.Magnitude() > 1) v = v.Normalized();
  Vector3 local = t.InverseTransformDirection(v);
  m_TurnAmount = std::atan2(local.x, local.z);
  // A blocked way zeroes only the forward part, so the hero can still turn away from the wall.
  m_ForwardAmount = (FreeOnMove(input->RelativeInput()) || !engine->IsGrounded()) ? local.z : 0;
  ApplyGroundTurn(t, m_StationaryTurnSpeed, m_MovingTurnSpeed, m_ForwardAmount, m_TurnAmount,
                  Time::DeltaTime());
  if (AnimatorManager* animator = m_AnimatorManager.Get()) {
    animator->SetForwardParameter(m_ForwardAmount, 0.1f);
    animator->SetTurnParameter(m_TurnAmount, 0.1f);
  }
}

bool CrouchAbility::TryExitAbility() {
  if (m_Engine && m_Engine->IsGrounded() && CrouchHeld()) return false;
  return FreeAbove();
}

void CrouchAbility::VisitFields(FieldVisitor& v) {
  ThirdPersonAbility::VisitFields(v);
  v.Field("m_ObstacleMask", m_ObstacleMask);
  v.Field("m_CapsuleScale", m_CapsuleScale);
  v.Field("m_StationaryTurnSpeed", m_StationaryTurnSpeed);
  v.Field("m_MovingTurnSpeed", m_MovingTurnSpeed);
}

void CrouchAbility::Register() { TypeRegistry::Register<CrouchAbility, ThirdPersonAbility>("CrouchAbility"); }

}  // namespace Tolmar::ThirdPersonSystem
