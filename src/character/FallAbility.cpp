/*
 * Takes over once the hero is off the ground and moving down, and sorts landings by the vertical
 * speed the body still has when grounded. A soft landing lets the ability go at once; a hard one
 * switches the state and turns root motion on, and OnExitAbility resets both flags for the next
 * fall.
 */
#include "character/FallAbility.h"

#include "character/ThirdPersonSystem.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"

namespace Tolmar::ThirdPersonSystem {

using namespace spire;

namespace {
float VerticalSpeed(const ThirdPersonSystem* engine) {
  // A missing body reads as speed 0, which never starts a fall.
  Rigidbody* body = engine ? engine->m_Rigidbody() : nullptr;
  return body ? body->Velocity().y : 0.0f;
}
}  // namespace

FallAbility::FallAbility() {
  m_EnterState = "Air.Falling";
  m_TransitionDuration = 0.3f;
  m_FinishOnAnimationEnd = true;
  m_UseRootMotion = false;
}

bool FallAbility::TryEnterAbility() {
  return m_Engine && !m_Engine->IsGrounded() && VerticalSpeed(m_Engine.Get()) < 0;
}

bool FallAbility::TryExitAbility() {
  if (!m_Engine || !m_Engine->IsGrounded()) return false;
  // With the default -13, touching down at -15 is hard and at -8 is soft. Once isHardLand is set
  // this method keeps returning false, so the landing has to be ended by another route.
  if (VerticalSpeed(m_Engine.Get()) <= m_VerticalSpeedToHardLand) {
    SetState(m_HardLandState, 0.05f);
    isHardLand = true;
    m_UseRootMotion = true;
    return false;
  }
  return !isHardLand;
}

void FallAbility::OnExitAbility() {
  ThirdPersonAbility::OnExitAbility();
  isHardLand = false;
  m_UseRootMotion = false;
}

void FallAbility::VisitFields(FieldVisitor& v) {
  ThirdPersonAbility::VisitFields(v);
  v.Field("m_VerticalSpeedToHardLand", m_VerticalSpeedToHardLand);
  v.Field("m_HardLandState", m_HardLandState);
}

void FallAbility::Register() { TypeRegistry::Register<FallAbility, ThirdPersonAbility>("FallAbility"); }

}  // namespace Tolmar::ThirdPersonSystem
