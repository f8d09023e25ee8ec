#include "input/InputTypes.h"

#include "input/InputManager.h"

void RegisterInputTypes() {
  Tolmar::ThirdPersonSystem::InputManager::Register();
  Tolmar::ThirdPersonSystem::CommonOnScreenControl::Register();
}
