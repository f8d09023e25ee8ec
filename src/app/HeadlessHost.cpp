#include "app/HeadlessHost.h"

#include "app/RunResult.h"
#include "engine/core/World.h"
#include "platform/Application.h"

namespace spire {

int RunHeadless(World& world, const HeadlessLimits& limits) {
  int frames = 0;
  // Real time is what the frames consume; game time may run slower (pause, slow motion), so
  // the limit in seconds is checked against real time too, so that a paused game still ends.
  const float seconds = limits.seconds.value_or(limits.defaultSeconds);
  const int maxFrames = limits.frames.value_or(static_cast<int>(seconds / kHeadlessFrameSeconds + 0.5f));
  while (frames < maxFrames) {
    world.Frame(kHeadlessFrameSeconds);
    ++frames;
    if (RunFinished(world) || Application::QuitRequested()) break;
  }
  return frames;
}

}  // namespace spire
