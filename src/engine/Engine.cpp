#include "engine/Engine.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"

namespace spire {

void RegisterEngineTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  // Each engine subsystem registers its component types and resource loaders here.
  Texture::RegisterLoader();
}

void InstallEngineSubsystems(World& world, const EngineOptions& options) {
  (void)options;
  RegisterEngineTypes();
  world.AddSubsystem<InputSubsystem>();
}

}  // namespace spire
