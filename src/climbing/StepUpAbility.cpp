#include "climbing/StepUpAbility.h"

#include "character/ThirdPersonSystem.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "input/InputManager.h"

namespace Tolmar::ThirdPersonSystem::ClimbingSystem {

using namespace spire;

namespace {
constexpr float kMinForwardInput = -0.1f;
}  // namespace

StepUpAbility::StepUpAbility() {
  // Set-up defaults of a freshly made step-up ability.
  m_EnterState = "Climb.Step Up";
  m_TransitionDuration = 0.1f;
  m_FinishOnAnimationEnd = true;
  m_UseRootMotion = true;
  m_UseVerticalRootMotion = true;
  m_CastCapsuleRadius = 0.15f;
  m_VerticalLinecastStartPoint = 0.6f;
  m_VerticalLinecastEndPoint = 0.15f;
  m_MaxDistanceToFindLedge = 0.5f;
  m_VerticalDeltaFromLedge = 0.55f;
  m_ForwardDeltaFromLedge = 0.3f;
}

bool StepUpAbility::TryEnterAbility() {
  ThirdPersonSystem* engine = m_Engine.Get();
  if (!engine || !engine->IsGrounded()) return false;
  if (!HasFoundLedge(frontHit, true)) return false;
  InputManager* input = GetInput();
  // Pushing backwards (away from where he faces) turns the hero away from the step. (Measured
  // along his facing, not the world's z: on a tower face turned round, walking on toward a step
  // is toward -z.)
  if (input && Vector3::Dot(input->RelativeInput(), transform()->Forward()) < kMinForwardInput) return false;
  return FreeAboveLedge();
}

void StepUpAbility::OnEnterAbility() {
  ThirdPersonAbstractClimbing::OnEnterAbility();
  if (CapsuleCollider* capsule = Capsule()) capsule->SetEnabled(false);
}

void StepUpAbility::VisitFields(FieldVisitor& v) { ThirdPersonAbstractClimbing::VisitFields(v); }

void StepUpAbility::Register() {
  TypeRegistry::Register<StepUpAbility, ThirdPersonAbstractClimbing>("StepUpAbility");
}

}  // namespace Tolmar::ThirdPersonSystem::ClimbingSystem
