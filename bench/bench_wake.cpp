// What a frame's sleep costs the work after it, on the machine at hand: the same chase through a
// shuffled list of indices (20,000 dependent loads over 512 KiB, about what a game frame touches)
// timed straight after the previous chase, and after a 15 ms sleep as a 60 fps window sleeps
// between frames. The game-logic figures of a paced window are only comparable with the headless
// ones when the two rows here are close; on a shared virtual machine the second can be ten times
// the first.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <numeric>
#include <random>
#include <thread>
#include <vector>

namespace {

std::vector<std::size_t> ShuffledCycle(std::size_t count) {
  std::vector<std::size_t> order(count);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::shuffle(order.begin(), order.end(), std::mt19937(1));
  std::vector<std::size_t> next(count);
  for (std::size_t i = 0; i < count; ++i) next[order[i]] = order[(i + 1) % count];
  return next;
}

void BM_ChaseAfterSleep(benchmark::State& state) {
  const auto sleep = std::chrono::milliseconds(state.range(0));
  const std::vector<std::size_t> next = ShuffledCycle(512 * 1024 / sizeof(std::size_t));
  std::size_t at = 0;
  for (auto _ : state) {
    if (sleep.count() > 0) {
      state.PauseTiming();
      std::this_thread::sleep_for(sleep);
      state.ResumeTiming();
    }
    for (int i = 0; i < 20000; ++i) at = next[at];
    benchmark::DoNotOptimize(at);
  }
}

}  // namespace

BENCHMARK(BM_ChaseAfterSleep)->Arg(0)->Arg(15)->Unit(benchmark::kMicrosecond)->Iterations(300);
