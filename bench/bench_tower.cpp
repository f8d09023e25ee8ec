// Building the endless tower: CPU time of stacking 50 floors (the frames the build spends, with
// the world's physics and sequences running, but no rendering) and the memory the tower holds.

#include "RunStart.h"
#include "ScenarioHarness.h"

#include "run/GameManager.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

using namespace spire;

namespace {

void BM_BuildEndlessTowerFloors(benchmark::State& state) {
  spire::testing::ScenarioHarness h;
  if (!spire::testing::StartRun(h, EGameMode::Infinite, 0)) {
    state.SkipWithError("the endless tower was not built");
    return;
  }
  GameManager* gm = GameManager::Find();
  Transform* tower = gm->containFloor->transform();
  size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    while (tower->ChildCount() > 0)
      h.world().DestroyImmediate(tower->GetChild(tower->ChildCount() - 1)->gameObject());
    gm->totalHeight = 0;
    size_t before = mallinfo2().uordblks;
    state.ResumeTiming();
    SequenceHandle build = gm->StartSequence(gm->CreateFloors(50));
    while (build.IsRunning()) h.Step(1);
    state.PauseTiming();
    bytes = mallinfo2().uordblks - before;
    state.ResumeTiming();
  }
  state.counters["floors"] = static_cast<double>(tower->ChildCount());
  state.counters["tower_MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_BuildEndlessTowerFloors)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
