/*
 * Measures the processor time the game logic takes in each frame and logs a summary of it.
 * BeginFrame and EndFrame must bracket one world frame on the same thread, because the clock
 * counts the calling thread only; Report then works on a sorted copy of the samples.
 */
#include "app/FrameStats.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace spire {
namespace {

double ThreadCpuMicros() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) * 1e-3;
}

}  // namespace

bool FrameStats::Requested() {
  const char* v = std::getenv("SPIRE_FRAME_STATS");
  return v && *v && std::strcmp(v, "0") != 0;
}

FrameStats::FrameStats(World& world) : world_(world) {
  world_.MeasureRenderCpu(true);
  // Room for 65536 samples, about 18 minutes at 60 frames a second, before the vector has to grow.
  logicMicros_.reserve(1 << 16);
}

void FrameStats::BeginFrame() { start_ = ThreadCpuMicros(); }

void FrameStats::EndFrame() {
  const double spent = ThreadCpuMicros() - start_ - world_.LastRenderCpuSeconds() * 1e6;
  // The two times come from separate measurements, so a tiny negative difference is raised to 0.
  logicMicros_.push_back(std::max(0.0, spent));
}

void FrameStats::Report() const {
  if (logicMicros_.empty()) return;
  std::vector<double> sorted = logicMicros_;
  std::sort(sorted.begin(), sorted.end());
  double total = 0;
  for (double m : sorted) total += m;
  const auto at = [&](double q) {
    // The position is rounded down: with 100 samples, 0.99 gives 98.01 and so index 98.
    return sorted[static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1))];
  };
  Log::Info(
      "window: game logic per frame (render excluded) mean {:.1f} p50 {:.1f} p99 {:.1f} max {:.1f} µs over "
      "{} frames",
      total / static_cast<double>(sorted.size()), at(0.5), at(0.99), sorted.back(), sorted.size());
  if (const EventSystem* events = EventSystem::Of(&world_))
    Log::Info("window: interface pointer cast {} times, its last hit reused {} times", events->PointerCasts(),
              events->PointerHitsReused());
}

}  // namespace spire
