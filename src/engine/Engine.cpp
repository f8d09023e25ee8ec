#include "engine/Engine.h"

#include "engine/animation/AnimationSubsystem.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/tween/TweenEngine.h"

namespace spire {

void RegisterEngineTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  // Each engine subsystem registers its component types and resource loaders here.
  Texture::RegisterLoader();
  RegisterAnimationTypes();
  RegisterTweenTypes();
}

void InstallEngineSubsystems(World& world, const EngineOptions& options) {
  (void)options;
  RegisterEngineTypes();
  world.AddSubsystem<InputSubsystem>();
  world.AddSubsystem<AnimationSubsystem>();
  world.AddSubsystem<TweenSubsystem>();  // after the animators: frame order step 4
}

}  // namespace spire
