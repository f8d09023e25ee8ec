#pragma once
// Climbs onto a medium obstacle: the ledge search of the climbing base with a medium reach finds
// its top, and there must be room above it. Starts by itself in the air, on the ground only
// with a jump press. One animation with root motion; it ends when it has finished.

#include "climbing/ThirdPersonAbstractClimbing.h"

namespace Tolmar::ThirdPersonSystem::ClimbingSystem {

class LowerClimbAbility : public ThirdPersonAbstractClimbing {
 public:
  LowerClimbAbility();

  bool TryEnterAbility() override;
  // The climbing base's start (kinematic, no gravity, glide onto the ledge), capsule off.
  void OnEnterAbility() override;

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();
};

}  // namespace Tolmar::ThirdPersonSystem::ClimbingSystem
