// One physics step of the hero while he climbs the endless tower (50 floors, the Game scene,
// headless): the same frame as bench_hero (the hero's ticks, its animator, the simulation of the
// whole scene, the frame ticks), with the ledge or ladder ability active. "Hanging" holds still
// on a hold (the per-tick ledge search, side tests and snap); "Climbing" lets the autoplay bot
// play, so hops, shuffles, corner turns and ladders all take part. "HangingWithoutIK" is
// "Hanging" with the hand and foot placement taken off the ledge ability, and "IKSearch" times
// the placement's search alone (what it adds to each physics tick of a hanging hero).

#include "RunStart.h"
#include "ScenarioHarness.h"

#include "app/Autoplay.h"
#include "climbing/ClimbIK.h"
#include "climbing/ClimbLadderAbility.h"
#include "climbing/ClimbingAbility.h"
#include "engine/core/Time.h"
#include "run/GameManager.h"

#include <benchmark/benchmark.h>

using namespace spire;
namespace climbing = Tolmar::ThirdPersonSystem::ClimbingSystem;

namespace {

enum class Activity { Hanging, HangingWithoutIK, Climbing, IKSearch };

void BM_ClimbingPhysicsStep(benchmark::State& state, Activity activity) {
  spire::testing::ScenarioHarness h;
  GameObject* hero = spire::testing::StartRun(h, EGameMode::Infinite, 0);
  Autoplay::Install(h.world());
  GameManager* gm = GameManager::Find();
  if (!hero) {
    state.SkipWithError("no hero on the endless tower");
    return;
  }
  auto* ledge = hero->GetComponent<climbing::ClimbingAbility>();
  auto* ladder = hero->GetComponent<climbing::ClimbLadderAbility>();
  // A long measurement must not end the run: no rising water, no running out of time.
  gm->ocean = nullptr;
  gm->life = 1e6f;
  // Let the bot take the hero a few floors up, so that the tower is all around him, and (for
  // "Hanging") stop when he rests on a hold.
  h.StepUntil(
      [&] {
        return hero->transform()->Position().y > 25 && ledge->Active && !ledge->m_FinishOnAnimationEnd &&
               (ledge->m_CurrentStatePlaying == ledge->m_BracedHangStateName ||
                ledge->m_CurrentStatePlaying == ledge->m_HangStateName);
      },
      120);
  if (activity != Activity::Climbing) {
    for (Autoplay* bot : h.world().FindObjectsOfType<Autoplay>()) bot->SetEnabled(false);
    h.StepSeconds(1);
  }
  if (activity == Activity::HangingWithoutIK) ledge->m_ClimbIK = nullptr;
  if (activity == Activity::IKSearch) {
    auto* ik = hero->GetComponent<climbing::ClimbIK>();
    if (!ik) {
      state.SkipWithError("no climbing IK on the hero");
      return;
    }
    for (auto _ : state) ik->RunIK(ledge->topHit, ledge->m_ClimbableMask);
    state.counters["grip_found"] = ik->rHandIKPos != Vector3::Zero() && ik->lHandIKPos != Vector3::Zero();
    return;
  }
  const float step = Time::FixedDeltaTime();
  int climbingFrames = 0, frames = 0;
  float startHeight = hero->transform()->Position().y;
  for (auto _ : state) {
    h.world().Frame(step);
    ++frames;
    if (ledge->Active || ladder->Active) ++climbingFrames;
  }
  state.counters["climbing_share"] = frames ? static_cast<double>(climbingFrames) / frames : 0;
  state.counters["height_gained"] = hero->transform()->Position().y - startHeight;
}

BENCHMARK_CAPTURE(BM_ClimbingPhysicsStep, Hanging, Activity::Hanging)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ClimbingPhysicsStep, HangingWithoutIK, Activity::HangingWithoutIK)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ClimbingPhysicsStep, Climbing, Activity::Climbing)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ClimbingPhysicsStep, IKSearch, Activity::IKSearch)->Unit(benchmark::kMicrosecond);

}  // namespace
