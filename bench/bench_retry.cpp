// Try again on the game-over screen, headless: from the press to the hero standing ready on the
// rebuilt tower (the new run built, its pre-start screen up, the loading overlay gone), for a
// short and a tall level. Frames are stepped at 1/60 s.
//
// Counters: game_s (game seconds from the press to ready, the overlay's minimum loading time
// included), frames, cpu_ms (the thread's CPU time over those frames).

#include "ScenarioHarness.h"

#include "engine/core/GameObject.h"
#include "run/GameManager.h"
#include "scenes/UILoading.h"
#include "ui/ingame/UIGame.h"
#include "ui/ingame/UIGameOver.h"

#include <benchmark/benchmark.h>

#include <ctime>

using namespace spire;

namespace {

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_TryAgainToReady(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  double gameSeconds = 0, cpu = 0;
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    spire::testing::ScenarioHarness h(540, 960);
    GameManager::RequestRun(EGameMode::Levels, level);
    h.LoadScene("Game");
    h.StepUntil([] { return GameManager::Find() && !GameManager::Find()->IsBuilding(); }, 60);
    GameManager::Find()->StartGame();
    h.StepSeconds(1);
    GameManager::Find()->OnGameOver(false, EGameOverReason::Ocean);
    h.Step(2);
    const ObjectId lost = GameManager::Find()->Id();
    state.ResumeTiming();

    const double start = CpuSeconds();
    UIGameOver::Instance()->OnClick_TryAgain();
    int n = 0;
    auto ready = [&] {
      GameManager* gm = GameManager::Find();
      auto* start = gm ? UIGame::Instance() : nullptr;
      return gm && gm->Id() != lost && gm->myHeroNow && !gm->IsBuilding() && !gm->gameOver && start &&
             start->gameObject()->ActiveInHierarchy() && h.world().FindObjectsOfType<UILoading>().empty();
    };
    while (!ready() && n < 60 * 60) {
      h.Step(1);
      ++n;
    }
    cpu += CpuSeconds() - start;
    frames += n;
    gameSeconds += n / 60.0;
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["game_s"] = gameSeconds / runs;
  state.counters["frames"] = frames / runs;
  state.counters["cpu_ms"] = cpu * 1000 / runs;
}

}  // namespace

BENCHMARK(BM_TryAgainToReady)->Arg(5)->Arg(36)->Unit(benchmark::kMillisecond)->Iterations(3);
