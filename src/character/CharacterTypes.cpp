/*
 * Calls the static Register of the package's components and abilities from one function, so a
 * newly added type needs its own line here as well.
 */
#include "character/CharacterTypes.h"

#include "character/AnimatorManager.h"
#include "character/CameraData.h"
#include "character/CrouchAbility.h"
#include "character/FallAbility.h"
#include "character/GlobalEvents.h"
#include "character/HealthBarUIManager.h"
#include "character/HealthManager.h"
#include "character/JumpAbility.h"
#include "character/Locomotion.h"
#include "character/RollAbility.h"
#include "character/ThirdPersonAbility.h"
#include "character/ThirdPersonSystem.h"

void RegisterCharacterTypes() {
  using namespace Tolmar::ThirdPersonSystem;
  Cameras::CameraData::RegisterLoader();
  GlobalEvents::Register();
  AnimatorManager::Register();
  HealthManager::Register();
  DamageObject::Register();
  HealthBarUIManager::Register();
  ThirdPersonSystem::Register();
  // The shared base goes in ahead of abilities such as Locomotion and JumpAbility, which name it
  // as their base when they register.
  ThirdPersonAbility::Register();
  Locomotion::Register();
  JumpAbility::Register();
  FallAbility::Register();
  RollAbility::Register();
  CrouchAbility::Register();
}
