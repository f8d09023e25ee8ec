/*
 * Sets the climbing base's ledge search to a medium reach and adds the conditions for starting;
 * the search, the glide and the restoring of the capsule on exit are the base's work.
 */
#include "climbing/LowerClimbAbility.h"

#include "character/ThirdPersonSystem.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "input/InputManager.h"

namespace Tolmar::ThirdPersonSystem::ClimbingSystem {

using namespace spire;

LowerClimbAbility::LowerClimbAbility() {
  // Set-up defaults of a freshly made lower-climb ability.
  m_EnterState = "Climb.Lower Climb";
  m_TransitionDuration = 0.1f;
  m_FinishOnAnimationEnd = true;
  m_UseRootMotion = true;
  m_UseVerticalRootMotion = true;
  m_CastCapsuleRadius = 0.2f;
  // Downward rays run from 1.1 to 0.4 m above the hero's position, so tops within that band are
  // found.
  m_VerticalLinecastStartPoint = 1.1f;
  m_VerticalLinecastEndPoint = 0.4f;
  m_MaxDistanceToFindLedge = 1;
  m_VerticalDeltaFromLedge = 0.55f;
  m_ForwardDeltaFromLedge = 0.45f;
}

bool LowerClimbAbility::TryEnterAbility() {
  // The order matters: the search fills frontHit and topHit, which FreeAboveLedge then reads.
  // Passing true skips the grip-width probing, so narrow tops count too.
  if (!HasFoundLedge(frontHit, true) || !FreeAboveLedge()) return false;
  ThirdPersonSystem* engine = m_Engine.Get();
  if (engine && !engine->IsGrounded()) return true;
  InputManager* input = GetInput();
  return input && input->jumpButton().WasPressed();
}

void LowerClimbAbility::OnEnterAbility() {
  ThirdPersonAbstractClimbing::OnEnterAbility();
  if (CapsuleCollider* capsule = Capsule()) capsule->SetEnabled(false);
}

void LowerClimbAbility::VisitFields(FieldVisitor& v) { ThirdPersonAbstractClimbing::VisitFields(v); }

void LowerClimbAbility::Register() {
  TypeRegistry::Register<LowerClimbAbility, ThirdPersonAbstractClimbing>("LowerClimbAbility");
}

}  // namespace Tolmar::ThirdPersonSystem::ClimbingSystem
