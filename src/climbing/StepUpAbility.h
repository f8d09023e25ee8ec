#pragma once
// Steps up onto a low obstacle while walking into it: the ledge search of the climbing base with a
// short, low reach finds its top, and there must be room above it. Needs the hero on the ground
// and not pushing backwards. One animation with root motion; it ends when it has finished.

#include "climbing/ThirdPersonAbstractClimbing.h"

namespace Tolmar::ThirdPersonSystem::ClimbingSystem {

class StepUpAbility : public ThirdPersonAbstractClimbing {
 public:
  StepUpAbility();

  bool TryEnterAbility() override;
  // The climbing base's start (kinematic, no gravity, glide onto the ledge), capsule off.
  void OnEnterAbility() override;

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();
};

}  // namespace Tolmar::ThirdPersonSystem::ClimbingSystem
