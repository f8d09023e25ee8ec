// The real Game scene, headless, for a fixed number of frames: levels 5 and 36 and the endless
// tower, each with the autoplay bot and without it (then the benchmark presses the start button
// once, like a player, and the hero waits on the ground floor). Each frame is timed on the
// thread's CPU clock from the first frame after the scene load, the tower build included.
//
// Counters: cpu_us (mean per frame), p50_us, p99_us, max_us, max_frame (its index),
// realtime_x (game seconds simulated per CPU second), over_1ms (frames above 1 ms), allocs (per
// frame, whole run) and steady_allocs (per frame after the first 600 frames, when the build is
// long over). The endless run with the bot is played to its end and on into the screen that
// follows.
// Allocations are counted by this program's own operator new.

#include "ScenarioHarness.h"

#include "app/Autoplay.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "run/GameManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <new>
#include <vector>

// The replaced operators pair malloc with free; GCC's check does not know they are replaced.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<std::uint64_t> gAllocations{0};
}  // namespace

void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, std::align_val_t align) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  const auto a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

using namespace spire;

namespace {

constexpr int kSteadyFrom = 600;

double ThreadCpuMicros() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) * 1e-3;
}

// Taps the active button with this object name, as a finger would; false when there is none.
bool TapButton(spire::testing::ScenarioHarness& h, const char* name) {
  for (Button* b : h.world().FindObjectsOfType<Button>()) {
    if (b->gameObject()->Name() != name) continue;
    auto* rect = b->GetComponent<RectTransform>();
    if (!rect) continue;
    const auto p = rect->LocalToScreenPoint(rect->GetRect().Center());
    h.Tap({p.x, p.y});
    return true;
  }
  return false;
}

void BM_Game(benchmark::State& state, EGameMode mode, int level, bool bot, int frames) {
  std::vector<double> micros(static_cast<std::size_t>(frames));
  std::vector<std::uint64_t> allocations(static_cast<std::size_t>(frames));
  for (auto _ : state) {
    spire::testing::ScenarioHarness h;
    GameManager::RequestRun(mode, level);
    h.LoadScene("Game");
    if (bot) Autoplay::Install(h.world());
    bool started = bot;
    for (int i = 0; i < frames; ++i) {
      if (!started && i >= 120) started = TapButton(h, "StartButton");
      const std::uint64_t a0 = gAllocations.load(std::memory_order_relaxed);
      const double t0 = ThreadCpuMicros();
      h.Step(1);
      micros[static_cast<std::size_t>(i)] = ThreadCpuMicros() - t0;
      allocations[static_cast<std::size_t>(i)] = gAllocations.load(std::memory_order_relaxed) - a0;
    }
  }
  // The taps of the no-bot run step frames of their own; those are not counted.
  std::vector<double> sorted = micros;
  std::sort(sorted.begin(), sorted.end());
  double total = 0;
  for (double m : micros) total += m;
  std::uint64_t allAllocs = 0, steadyAllocs = 0;
  for (int i = 0; i < frames; ++i) {
    allAllocs += allocations[static_cast<std::size_t>(i)];
    if (i >= kSteadyFrom) steadyAllocs += allocations[static_cast<std::size_t>(i)];
  }
  const auto at = [&](double q) { return sorted[static_cast<std::size_t>(q * (frames - 1))]; };
  const auto maxIt = std::max_element(micros.begin(), micros.end());
  const auto over1ms = std::count_if(micros.begin(), micros.end(), [](double m) { return m > 1000.0; });
  state.counters["frames"] = frames;
  state.counters["cpu_us"] = total / frames;
  state.counters["p50_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = *maxIt;
  state.counters["max_frame"] = static_cast<double>(maxIt - micros.begin());
  state.counters["over_1ms"] = static_cast<double>(over1ms);
  state.counters["realtime_x"] = frames / 60.0 / (total * 1e-6);
  state.counters["allocs"] = static_cast<double>(allAllocs) / frames;
  state.counters["steady_allocs"] =
      frames > kSteadyFrom ? static_cast<double>(steadyAllocs) / (frames - kSteadyFrom) : 0.0;
}

constexpr int kLevelFrames = 3600;     // one minute
constexpr int kEndlessFrames = 30000;  // the whole run and the screens after it (the harness's seed
                                       // tops the tower in well under half of these)

BENCHMARK_CAPTURE(BM_Game, level5_bot, EGameMode::Levels, 5, true, kLevelFrames)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Game, level5_nobot, EGameMode::Levels, 5, false, kLevelFrames)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Game, level36_bot, EGameMode::Levels, 36, true, kLevelFrames)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Game, level36_nobot, EGameMode::Levels, 36, false, kLevelFrames)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Game, endless_bot, EGameMode::Infinite, 0, true, kEndlessFrames)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Game, endless_nobot, EGameMode::Infinite, 0, false, kLevelFrames)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
