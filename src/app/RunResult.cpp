#include "app/RunResult.h"

#include "data/GameData.h"
#include "engine/core/CachedLookup.h"
#include "engine/core/World.h"
#include "run/GameManager.h"

#include <fmt/format.h>

namespace spire {
namespace {

// The scene's run controller, if it has one (never creates one). Asked every frame by the
// headless host, so the look-up is cached.
const GameManager* FindRun(const World& world) {
  static CachedLookup<GameManager> runs;
  return runs.First(world);
}

enum class Status { Running, Won, Over };

Status StatusOf(const GameManager& gm) {
  // A tower that could not be built never started a run: neither won nor lost (the exit code
  // tells the failure).
  if (!gm.gameOver || gm.IsBuilding() || gm.buildFailed) return Status::Running;
  return gm.rewardLife > 0 ? Status::Won : Status::Over;
}

}  // namespace

std::string ResultLine(const World& world) {
  const GameManager* gm = FindRun(world);
  const int frames = world.GetClock().frameCount;
  if (!gm) {
    return fmt::format(
        "result: running level=0 mode=levels height=0.0 total=0.0 life=0.0 stars=0 coins=0 "
        "reason=none frames={}",
        frames);
  }
  const GameData& data = GameData::Instance();
  Status status = StatusOf(*gm);
  const char* statusText = status == Status::Won ? "won" : status == Status::Over ? "over" : "running";
  std::string_view reason = status == Status::Over ? ToString(gm->gameOverReason) : "none";
  const bool endless = data.gameMode == EGameMode::Infinite;  // the endless tower has no level number
  return fmt::format(
      "result: {} level={} mode={} height={:.1f} total={:.1f} life={:.1f} stars={} coins={} reason={} "
      "frames={}",
      statusText, endless ? 0 : data.levelSelected, endless ? "endless" : "levels", gm->GetCurrentHeight(),
      gm->totalHeight, gm->life, gm->rewardLife, gm->rewardCoin, reason, frames);
}

std::string CompletedField() { return fmt::format(" completed={}", GameData::Instance().levelCompeleted); }

bool RunFinished(const World& world) {
  const GameManager* gm = FindRun(world);
  return gm && (StatusOf(*gm) != Status::Running || (gm->buildFailed && !gm->IsBuilding()));
}

bool RunFailed(const World& world, std::string* why) {
  const GameManager* gm = FindRun(world);
  if (!gm || !gm->buildFailed) return false;
  if (why) *why = "the tower could not be built: there are no floor templates (see the log)";
  return true;
}

std::optional<RunBudget> CurrentRunBudget(const World& world) {
  const GameManager* gm = FindRun(world);
  if (!gm || gm->IsBuilding() || gm->totalLife <= 0) return std::nullopt;
  return RunBudget{gm->totalLife, gm->life, gm->countDown && !gm->gameOver};
}

}  // namespace spire
