/*
 * Gathers the registration of the climbing components into one call.
 */
#include "climbing/ClimbingTypes.h"

#include "climbing/ClimbIK.h"
#include "climbing/ClimbLadderAbility.h"
#include "climbing/ClimbingAbility.h"
#include "climbing/DropToClimbAbility.h"
#include "climbing/LowerClimbAbility.h"
#include "climbing/StepUpAbility.h"
#include "climbing/ThirdPersonAbstractClimbing.h"
#include "climbing/VaultAbility.h"

void RegisterClimbingTypes() {
  using namespace Tolmar::ThirdPersonSystem::ClimbingSystem;
  // The climbing base goes first, ahead of the abilities that name it as their base type when they
  // register.
  ThirdPersonAbstractClimbing::Register();
  ClimbingAbility::Register();
  ClimbLadderAbility::Register();
  DropToClimbAbility::Register();
  VaultAbility::Register();
  StepUpAbility::Register();
  LowerClimbAbility::Register();
  ClimbIK::Register();
}
