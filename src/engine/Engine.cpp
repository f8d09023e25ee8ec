#include "engine/Engine.h"

#include "engine/animation/AnimationSubsystem.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSubsystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"
#include "engine/tween/TweenEngine.h"

namespace spire {

void RegisterEngineTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  // Each engine subsystem registers its component types and resource loaders here.
  Texture::RegisterLoader();
  RegisterRenderTypes();
  RegisterAnimationTypes();
  RegisterTweenTypes();
}

void InstallEngineSubsystems(World& world, const EngineOptions& options) {
  RegisterEngineTypes();
  world.AddSubsystem<InputSubsystem>();
  world.AddSubsystem<AnimationSubsystem>();
  world.AddSubsystem<RenderSubsystem>(!options.headless);
  world.AddSubsystem<TweenSubsystem>();  // after the animators: frame order step 4
}

}  // namespace spire
