#include "climbing/ClimbingTypes.h"

#include "climbing/ClimbLadderAbility.h"
#include "climbing/ClimbingAbility.h"
#include "climbing/ThirdPersonAbstractClimbing.h"
#include "input/SwipeController.h"

void RegisterClimbingTypes() {
  using namespace Tolmar::ThirdPersonSystem::ClimbingSystem;
  ThirdPersonAbstractClimbing::Register();
  ClimbingAbility::Register();
  ClimbLadderAbility::Register();
  // The gesture controller lives in the input folder but belongs to the climbing controls.
  SwipeController::Register();
}
