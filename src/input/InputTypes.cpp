/*
 * Registers the three hero input component types through a single call.
 */
#include "input/InputTypes.h"

#include "input/InputManager.h"
#include "input/SwipeController.h"

void RegisterInputTypes() {
  Tolmar::ThirdPersonSystem::InputManager::Register();
  Tolmar::ThirdPersonSystem::CommonOnScreenControl::Register();
  SwipeController::Register();
}
