#include "GameTypes.h"

#include "engine/Engine.h"
#include "input/InputTypes.h"

namespace spire {

void RegisterGameTypes() {
  RegisterEngineTypes();
  static bool done = false;
  if (done) return;
  done = true;
  // Each game folder registers its component types here.
  RegisterInputTypes();
}

}  // namespace spire
