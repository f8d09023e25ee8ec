// Every floor template, climbed by the autoplay bot from the ground to the roof: a level-2
// tower built of two copies of the floor under test (the second one stands on the first as
// its exit side says).

#include "ScenarioHarness.h"

#include "app/Autoplay.h"
#include "character/ThirdPersonSystem.h"
#include "climbing/DropToClimbAbility.h"
#include "climbing/LowerClimbAbility.h"
#include "climbing/StepUpAbility.h"
#include "climbing/VaultAbility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "run/GameManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>

namespace {

using namespace spire;
using spire::testing::ScenarioHarness;

struct FloorRun {
  bool won = false;
  float seconds = 0;
  float height = 0;
  std::string reason;
};

// `watch` (if any) sees the run after every frame.
FloorRun ClimbOneFloor(const std::string& floorPath, float limitSeconds, float pace = 0,
                       const std::function<void(GameManager&)>& watch = {}) {
  ScenarioHarness h;
  if (std::getenv("SPIRE_TEST_DEBUG_LOG")) Log::SetLevel(LogLevel::Debug);  // to follow the bot
  GameManager::RequestRun(EGameMode::Levels, 2);
  if (!h.LoadScene("Game")) return {};
  GameManager* game = GameManager::Find();
  GameObject* floor = Resources::LoadPrefab(floorPath);
  if (!game || !floor) return {};
  game->addLifeByAds = 60;  // the bot's pace is measured below, not by the level's budget
  h.Step();                 // the first frame loads the pool and starts building
  game->moutainFloors = {Ref<GameObject>(floor)};
  Autoplay* bot = Autoplay::Install(h.world(), pace);
  FloorRun run;
  run.won = h.StepUntil(
      [&] {
        if (watch) watch(*game);
        return game->gameOver && !game->IsBuilding() && game->rewardLife > 0;
      },
      limitSeconds);
  run.seconds = game->totalLife - game->life;
  run.height = game->GetCurrentHeight();
  run.reason = game->gameOver ? std::to_string(static_cast<int>(game->gameOverReason)) : "running";
  (void)bot;
  return run;
}

class FloorClimb : public ::testing::TestWithParam<std::string> {};

TEST_P(FloorClimb, TheBotClimbsItToTheRoof) {
  // A floor takes six or seven moves; twenty seconds leaves room for the walk-in and the roof.
  FloorRun run = ClimbOneFloor(GetParam(), 60);
  EXPECT_TRUE(run.won) << GetParam() << ": stopped at height " << run.height << " after " << run.seconds
                       << " s, game over reason " << run.reason;
  // Two floors and the roof, at the pace a level's budget asks for (ten seconds a floor).
  EXPECT_LT(run.seconds, 30) << GetParam();
}

TEST_P(FloorClimb, ANewcomerWhoPausesASecondBeforeEachGestureClimbsTwoCopiesInALevelTwoBudget) {
  // Level 2 draws two different floors and gives 30 s: when two copies of every floor fit, any
  // draw does (the extra time on a floor counts, as it does in a run).
  FloorRun run = ClimbOneFloor(GetParam(), 90, 1.0f);
  EXPECT_TRUE(run.won) << GetParam() << ": stopped at height " << run.height << " after " << run.seconds
                       << " s, game over reason " << run.reason;
  EXPECT_LT(run.seconds, 30) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(
    AllFloors, FloorClimb,
    ::testing::Values("Prefabs/TutorialFloor/T0Tutorial", "Prefabs/MoutainFloors/F0Balcony",
                      "Prefabs/MoutainFloors/F0Ladder", "Prefabs/MoutainFloors/F0LowWall",
                      "Prefabs/MoutainFloors/F0Shuffle", "Prefabs/MoutainFloors/F0SideJump",
                      "Prefabs/MoutainFloors/F0Straight", "Prefabs/MoutainFloors/F0Terrace",
                      "Prefabs/MoutainFloors/F1CornerHigh", "Prefabs/MoutainFloors/F1CornerLow",
                      "Prefabs/MoutainFloors/F1LadderCorner", "Prefabs/MoutainFloors/F3CornerHigh",
                      "Prefabs/MoutainFloors/F3CornerLow", "Prefabs/MoutainFloors/F3LadderCorner"),
    [](const ::testing::TestParamInfo<std::string>& info) {
      return info.param.substr(info.param.rfind('/') + 1);
    });

// The terrace floors are there for the short climbs: climbing one, the hero makes each move its
// layout calls for; and while he stands on the terrace and turns to walk out, the tower camera
// keeps looking into the wall (were it to swing round with him, "down the screen" would turn
// him again and he would spin in place).
TEST(TerraceFloors, EachIsClimbedWithTheMovesItCallsFor) {
  namespace Climbing = Tolmar::ThirdPersonSystem::ClimbingSystem;
  struct Case {
    const char* floor;
    std::set<std::string> moves;
  };
  const Case cases[] = {
      {"Prefabs/MoutainFloors/F0Terrace", {"drop", "step up", "lower climb"}},
      {"Prefabs/MoutainFloors/F0LowWall", {"drop", "vault"}},
  };
  for (const Case& c : cases) {
    std::set<std::string> made;
    int facingOut = 0, cameraTurnedAway = 0;
    FloorRun run = ClimbOneFloor(c.floor, 60, 0, [&](GameManager& game) {
      GameObject* hero = game.myHeroNow.Get();
      auto* engine = hero ? hero->GetComponent<Tolmar::ThirdPersonSystem::ThirdPersonSystem>() : nullptr;
      if (!engine) return;
      auto* active = engine->ActiveAbility();
      if (dynamic_cast<Climbing::DropToClimbAbility*>(active)) made.insert("drop");
      if (dynamic_cast<Climbing::VaultAbility*>(active)) made.insert("vault");
      if (dynamic_cast<Climbing::StepUpAbility*>(active)) made.insert("step up");
      if (dynamic_cast<Climbing::LowerClimbAbility*>(active)) made.insert("lower climb");
      Camera* camera = Camera::Main();
      Transform* t = hero->transform();
      // Standing high on the front face (the first copy), facing out toward the sea.
      if (camera && engine->IsGrounded() && t->Position().y > 2 && t->Position().y < 10 &&
          t->Forward().z < -0.7f) {
        ++facingOut;
        if (camera->transform()->Forward().z < 0.5f) ++cameraTurnedAway;
      }
    });
    EXPECT_TRUE(run.won) << c.floor << ": stopped at height " << run.height;
    EXPECT_EQ(made, c.moves) << c.floor;
    EXPECT_GT(facingOut, 0) << c.floor << ": he never turned to walk out";
    EXPECT_EQ(cameraTurnedAway, 0) << c.floor;
  }
}

}  // namespace
// A newcomer who looks about three seconds before every gesture still wins the tutorial level:
// the sea gives him the time.
TEST(NewPlayerPace, LevelOneIsWonWithAPauseBeforeEveryGesture) {
  ScenarioHarness h(540, 960);
  GameManager::RequestRun(EGameMode::Levels, 1);
  ASSERT_TRUE(h.LoadScene("Game"));
  Autoplay::Install(h.world(), 3);
  GameManager* game = GameManager::Find();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(h.StepUntil([&] { return game->gameOver && !game->IsBuilding(); }, 120));
  EXPECT_GT(game->rewardLife, 0) << "ended by " << ToString(game->gameOverReason) << " at height "
                                 << game->GetCurrentHeight();
}
