// One physics step of the hero with all its abilities, on the endless tower (50 floors, the
// Game scene, headless). Each iteration is one frame holding exactly one physics step: the
// hero's ticks (input, core, abilities, animator manager), its animator, the simulation of the
// whole scene and the frame ticks. The "WithoutHero" run is the same scene with the hero
// switched off; the difference between the two is what the hero costs.

#include "RunStart.h"
#include "ScenarioHarness.h"

#include "character/ThirdPersonSystem.h"
#include "engine/core/Time.h"
#include "input/InputManager.h"
#include "run/GameManager.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace spire;
namespace tps = Tolmar::ThirdPersonSystem;

namespace {

enum class Activity { Standing, RunningIntoTheTower, Jumping, NoHero };

void BM_HeroPhysicsStep(benchmark::State& state, Activity activity) {
  spire::testing::ScenarioHarness h;
  GameObject* hero = spire::testing::StartRun(h, EGameMode::Infinite, 0);
  GameManager* gm = GameManager::Find();
  if (!hero) {
    state.SkipWithError("no hero on the endless tower");
    return;
  }
  auto* input = hero->GetComponent<tps::InputManager>();
  auto* core = hero->GetComponent<tps::ThirdPersonSystem>();
  h.StepSeconds(1);  // settled on the ground piece
  if (activity == Activity::NoHero) hero->SetActive(false);
  if (activity == Activity::RunningIntoTheTower) {
    hero->transform()->SetLocalRotation(Quaternion::Identity());  // facing the tower
    input->Move({0, 1});
  }
  const float step = Time::FixedDeltaTime();
  int frames = 0;
  int jumps = 0;
  Vector3 start = hero->transform()->Position();
  for (auto _ : state) {
    if (activity == Activity::Jumping && core->IsGrounded() && ++frames % 10 == 0) {
      input->jumpButton().SetButtonState(true, false, false);
      ++jumps;
    }
    h.world().Frame(step);
  }
  state.counters["tower_floors"] = static_cast<double>(gm->containFloor->transform()->ChildCount());
  state.counters["hero_moved"] = static_cast<double>(Vector3::Distance(hero->transform()->Position(), start));
  state.counters["jumps"] = jumps;
}

BENCHMARK_CAPTURE(BM_HeroPhysicsStep, Standing, Activity::Standing)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HeroPhysicsStep, RunningIntoTheTower, Activity::RunningIntoTheTower)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HeroPhysicsStep, Jumping, Activity::Jumping)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HeroPhysicsStep, WithoutHero, Activity::NoHero)->Unit(benchmark::kMicrosecond);

}  // namespace
