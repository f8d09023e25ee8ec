#pragma once
// Vaults over a thin obstacle in front of the hero on a jump press: the ledge search of the
// climbing base with a long, low reach finds the obstacle's top, and nothing climbable may lie
// just behind its far side (m_MaxVaultThickness). One animation with root motion; it ends when
// the animation has finished.

#include "climbing/ThirdPersonAbstractClimbing.h"

namespace Tolmar::ThirdPersonSystem::ClimbingSystem {

class VaultAbility : public ThirdPersonAbstractClimbing {
 public:
  VaultAbility();
  // ---- template settings
  float m_MaxVaultThickness = 0.3f;  // the thickest obstacle that can be vaulted, metres

  bool TryEnterAbility() override;
  // The climbing base's start (kinematic, no gravity, glide onto the ledge), capsule off.
  void OnEnterAbility() override;
  // Nothing climbable just behind the far side of the obstacle found last.
  bool IsVault();

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();
};

}  // namespace Tolmar::ThirdPersonSystem::ClimbingSystem
