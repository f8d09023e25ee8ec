#include "app/RunResult.h"

#include "engine/core/World.h"

#include <fmt/format.h>

namespace spire {

std::string ResultLine(const World& world) {
  // Until a run controller exists in the scene, the run is reported as still running.
  return fmt::format("result: running level=0 mode=levels height=0.0 total=0.0 life=0.0 stars=0 coins=0 "
                     "reason=none frames={}",
                     world.GetClock().frameCount);
}

bool RunFinished(const World&) { return false; }

}  // namespace spire
