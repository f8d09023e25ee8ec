/*
 * Registers the engine's types, then those of each game folder, behind one call that may be
 * repeated.
 */
#include "GameTypes.h"

#include "camera/CameraTypes.h"
#include "character/CharacterTypes.h"
#include "climbing/ClimbingTypes.h"
#include "engine/Engine.h"
#include "input/InputTypes.h"
#include "run/RunTypes.h"
#include "scenes/SceneTypes.h"
#include "services/ServiceTypes.h"
#include "ui/framework/FrameworkTypes.h"
#include "ui/ingame/ScreenTypes.h"
#include "ui/meta/MetaScreenTypes.h"

namespace spire {

void RegisterGameTypes() {
  RegisterEngineTypes();
  // Guards only the game registrations; RegisterEngineTypes runs on every call. The flag is a
  // plain bool set without a lock, so first calls must not overlap.
  static bool done = false;
  if (done) return;
  done = true;
  // Each game folder registers its component types here.
  RegisterInputTypes();
  RegisterCharacterTypes();
  RegisterRunTypes();
  RegisterFrameworkTypes();
  RegisterCameraTypes();
  RegisterInGameScreens();
  RegisterMetaScreens();
  RegisterSceneTypes();
  RegisterClimbingTypes();
  RegisterServiceTypes();
}

}  // namespace spire
