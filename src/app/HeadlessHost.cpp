#include "app/HeadlessHost.h"

#include "app/RunResult.h"
#include "engine/core/World.h"
#include "platform/Application.h"

#include <algorithm>

#include <fmt/format.h>

namespace spire {

HeadlessEnd RunHeadless(World& world, const HeadlessLimits& limits) {
  HeadlessEnd end;
  const bool timed = limits.seconds || limits.frames;
  // Real time is what the frames consume; game time may run slower (pause, slow motion), so
  // the limit in seconds is checked against real time too, so that a paused game still ends.
  const float seconds = limits.seconds.value_or(limits.defaultSeconds);
  const int maxFrames = limits.frames.value_or(static_cast<int>(seconds / kHeadlessFrameSeconds + 0.5f));
  std::optional<float> runDeadline;  // real seconds; set once the run's tower stands
  while (true) {
    world.Frame(kHeadlessFrameSeconds);
    ++end.frames;
    const float elapsed = static_cast<float>(end.frames) * kHeadlessFrameSeconds;
    if (!limits.wholeGame && RunFinished(world)) {
      end.endedBy = "the end of the run";
      break;
    }
    if (Application::QuitRequested()) {
      end.endedBy = "the game quitting";
      break;
    }
    if (timed || limits.wholeGame) {
      if (end.frames >= maxFrames) {
        end.endedBy = limits.frames ? "the frame limit" : "the time limit";
        break;
      }
      continue;
    }
    if (std::optional<RunBudget> budget = CurrentRunBudget(world)) {
      if (!runDeadline) runDeadline = elapsed + budget->totalLife + limits.runMarginSeconds;
      // Time picked up (or a revive) while the clock runs moves the end of the run later.
      if (budget->counting)
        runDeadline = std::max(*runDeadline, elapsed + budget->life + limits.runMarginSeconds);
    }
    const float cap = runDeadline.value_or(limits.defaultSeconds);
    if (elapsed >= cap) {
      end.endedBy = fmt::format("the safety cap of {:.1f} s", cap);
      break;
    }
  }
  return end;
}

}  // namespace spire
