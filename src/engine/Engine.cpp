#include "engine/Engine.h"

#include "engine/animation/AnimationSubsystem.h"
#include "engine/audio/AudioSubsystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSubsystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/UIRegistration.h"

namespace spire {

void RegisterEngineTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  // Each engine subsystem registers its component types and resource loaders here.
  Texture::RegisterLoader();
  RegisterPhysicsTypes();
  RegisterRenderTypes();
  RegisterAudioTypes();
  RegisterAnimationTypes();
  RegisterTweenTypes();
  RegisterUITypes();
}

void InstallEngineSubsystems(World& world, const EngineOptions& options) {
  RegisterEngineTypes();
  world.AddSubsystem<InputSubsystem>();
  InstallUI(world, !options.headless);  // layout and pointer events right after input
  world.AddSubsystem<PhysicsWorld>();   // physics steps, contacts, interpolated bodies
  world.AddSubsystem<AnimationSubsystem>();
  world.AddSubsystem<RenderSubsystem>(!options.headless);
  world.AddSubsystem<AudioSubsystem>(!options.headless);
  world.AddSubsystem<TweenSubsystem>();  // after the animators: frame order step 4
}

}  // namespace spire
