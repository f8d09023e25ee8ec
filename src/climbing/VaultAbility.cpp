/*
 * On a jump press, searches for a ledge ahead and starts the vault only if the space just past the
 * obstacle holds nothing climbable. The base's search writes the wall hit to frontHit, IsVault
 * measures from that hit, and the base's start runs before the capsule is switched off.
 */
#include "climbing/VaultAbility.h"

#include "character/ThirdPersonSystem.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "input/InputManager.h"

namespace Tolmar::ThirdPersonSystem::ClimbingSystem {

using namespace spire;

VaultAbility::VaultAbility() {
  // Set-up defaults of a freshly made vault ability.
  m_EnterState = "Climb.Vault";
  m_FinishOnAnimationEnd = true;
  m_UseRootMotion = true;
  m_RootMotionMultiplier = {1, 0.5f, 1};
  m_CastCapsuleRadius = 0.3f;
  m_Iterations = 30;
  m_VerticalLinecastStartPoint = 1.3f;
  m_VerticalLinecastEndPoint = 0.35f;
  m_MaxDistanceToFindLedge = 2;
  m_VerticalDeltaFromLedge = 1;
  m_ForwardDeltaFromLedge = 0.7f;
  m_PositioningSmoothnessTime = 0.1f;
}

bool VaultAbility::TryEnterAbility() {
  InputManager* input = GetInput();
  if (!input || !input->jumpButton().WasPressed()) return false;
  // The search must come first because IsVault reads the frontHit it fills; passing true waives
  // the minimum grip width.
  return HasFoundLedge(frontHit, true) && IsVault();
}

void VaultAbility::OnEnterAbility() {
  ThirdPersonAbstractClimbing::OnEnterAbility();
  if (CapsuleCollider* capsule = Capsule()) capsule->SetEnabled(false);
}

namespace {
constexpr float kBehindMargin = 0.1f;  // the probe behind the obstacle: past its thickest size
constexpr float kBehindRadius = 0.09f;
}  // namespace

bool VaultAbility::IsVault() {
  // The normal points out of the wall, so subtracting it goes inward: by default 0.3 + 0.1 = 0.4
  // m. The 0.09 m sphere then begins 0.31 m in and misses an obstacle exactly 0.3 m thick.
  Vector3 p = frontHit.point - frontHit.normal * (m_MaxVaultThickness + kBehindMargin);
  return !Physics::CheckSphere(p, kBehindRadius, m_ClimbableMask);
}

void VaultAbility::VisitFields(FieldVisitor& v) {
  ThirdPersonAbstractClimbing::VisitFields(v);
  v.Field("m_MaxVaultThickness", m_MaxVaultThickness);
}

void VaultAbility::Register() {
  TypeRegistry::Register<VaultAbility, ThirdPersonAbstractClimbing>("VaultAbility");
}

}  // namespace Tolmar::ThirdPersonSystem::ClimbingSystem
