// Scenario tests of a run on the real "Game" scene: building, the time budget, the ocean, the
// end of a run, revives and the goal and hazard areas.

#include "ScenarioHarness.h"

#include "camera/CameraFollower.h"
#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "input/InputManager.h"
#include "platform/device/Vibration.h"
#include "run/FailArea.h"
#include "run/Floors.h"
#include "run/GameManager.h"
#include "run/Ground.h"
#include "run/MoveDown.h"
#include "run/RoofFloor.h"
#include "run/WinArea.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace spire;
using spire::testing::ScenarioHarness;

namespace {

class GameRun : public ::testing::Test {
 protected:
  // Loads the Game scene for a levels run of `level` (or the endless tower) and waits until
  // the tower stands.
  void Build(int level, bool endless = false) {
    GameManager::RequestRun(endless ? EGameMode::Infinite : EGameMode::Levels, level);
    ASSERT_TRUE(h.LoadScene("Game"));
    ASSERT_TRUE(h.StepUntil([&] { return gm() && gm()->myHeroNow && !gm()->IsBuilding(); }, 30));
  }
  GameManager* gm() { return GameManager::Find(); }
  Transform* tower() { return gm()->containFloor->transform(); }

  ScenarioHarness h;
};

}  // namespace

TEST_F(GameRun, LevelTenBuildsTenFloorsWithTheExitChainAndOneFacade) {
  Build(10);
  GameManager* g = gm();
  ASSERT_EQ(tower()->ChildCount(), 12);  // ground, ten floors, roof
  float height = 0;
  float yaw = 0;
  std::vector<std::string> names;
  std::shared_ptr<Material> facade;
  for (int i = 1; i <= 10; ++i) {
    Transform* piece = tower()->GetChild(i);
    Floors* floor = piece->gameObject()->GetComponent<Floors>();
    ASSERT_NE(floor, nullptr);
    EXPECT_NEAR(piece->LocalPosition().y, height, 1e-4f) << "floor " << i;
    EXPECT_NEAR(Mathf::DeltaAngle(piece->EulerAngles().y, yaw), 0.0f, 1e-3f) << "floor " << i;
    std::string name = piece->Name().substr(0, piece->Name().find("(Clone)"));
    names.push_back(name);
    int side = name[1] - '0';
    if (side == 1) yaw -= 90;
    if (side == 3) yaw += 90;
    height += floor->height;
    for (auto& r : floor->matBuilding) {
      ASSERT_TRUE(r);
      if (!facade) facade = r->SharedMaterial();
      EXPECT_EQ(r->SharedMaterial(), facade);
    }
  }
  EXPECT_FLOAT_EQ(g->totalHeight, height);
  EXPECT_NEAR(tower()->GetChild(11)->LocalPosition().y, g->totalHeight, 1e-4f);
  EXPECT_EQ(facade, g->floorMaterials[g->indexMat]);
  // No floor repeats one of the two below it, unless the third draw gave it (rare).
  int repeats = 0;
  for (size_t i = 2; i < names.size(); ++i) repeats += names[i] == names[i - 1] || names[i] == names[i - 2];
  EXPECT_LE(repeats, 1);
  EXPECT_FALSE(g->gameOver);
  EXPECT_TRUE(g->lockControll);
}

TEST_F(GameRun, TheEndlessTowerHasFiftyFloorsAndItsBudget) {
  GameData::Instance().maxLife = 10;
  Build(0, true);
  EXPECT_EQ(tower()->ChildCount(), 52);
  EXPECT_FLOAT_EQ(gm()->totalHeight, 500.0f);
  EXPECT_FLOAT_EQ(gm()->totalLife, 370.0f);
}

TEST_F(GameRun, TimeBudgetsOfLevels) {
  for (auto [level, budget] : {std::pair{1, 620.0f}, std::pair{5, 60.0f}}) {
    ScenarioHarness fresh;
    GameManager::RequestRun(EGameMode::Levels, level);
    ASSERT_TRUE(fresh.LoadScene("Game"));
    fresh.Step(1);
    EXPECT_FLOAT_EQ(GameManager::Find()->totalLife, budget) << "level " << level;
  }
}

TEST_F(GameRun, ClearingWaitsATenthOfASecondPerPieceScaledByTimeScale) {
  Build(2);
  for (float scale : {1.0f, 0.5f}) {
    Time::SetTimeScale(scale);
    int pieces = tower()->ChildCount();
    ASSERT_EQ(pieces, 4);
    double start = h.world().GetClock().time;
    gm()->BuildGame();
    // The old pieces are gone after `pieces` waits of 0.1 × scale seconds of game time.
    ASSERT_TRUE(h.StepUntil([&] { return gm()->totalHeight == 0 && !gm()->IsBuilding(); }, 10) ||
                !gm()->IsBuilding());
    ASSERT_TRUE(h.StepUntil([&] { return !gm()->IsBuilding(); }, 10));
    double took = h.world().GetClock().time - start;
    EXPECT_GE(took, pieces * 0.1 * scale - 1e-3) << "scale " << scale;
    EXPECT_EQ(tower()->ChildCount(), 4);  // one tower, never two
  }
  Time::SetTimeScale(1);
}

TEST_F(GameRun, ASecondBuildDuringABuildLeavesOneTower) {
  Build(3);
  gm()->BuildGame();
  h.Step(3);
  gm()->BuildGame();  // while the first rebuild is still clearing
  ASSERT_TRUE(h.StepUntil([&] { return !gm()->IsBuilding(); }, 20));
  h.Step(2);
  EXPECT_EQ(tower()->ChildCount(), 5);
  EXPECT_EQ(h.world().FindObjectsOfType<Floors>().size(), 3u);
}

TEST_F(GameRun, TheBudgetDrainsOnlyWhileCountingDownAndEndsTheRunWithOvertime) {
  Build(5);
  GameManager* g = gm();
  g->StartGame();
  h.StepSeconds(1);
  EXPECT_FLOAT_EQ(g->life, 60.0f);  // no gesture yet
  g->countDown = true;
  h.StepSeconds(1);
  EXPECT_NEAR(g->life, 59.0f, 0.05f);
  // Exactly 0 does not end the run; the next frame takes it below and ends it, showing 0.
  g->life = 1.0f / 60.0f;
  h.Step(1);
  EXPECT_FALSE(g->gameOver);
  EXPECT_NEAR(g->life, 0.0f, 1e-6f);
  h.Step(1);
  EXPECT_TRUE(g->gameOver);
  EXPECT_EQ(g->gameOverReason, EGameOverReason::Overtime);
  EXPECT_EQ(g->life, 0.0f);
  EXPECT_FALSE(g->countDown);
}

TEST_F(GameRun, TheOceanRisesUntil480) {
  Build(2);
  GameManager* g = gm();
  ASSERT_TRUE(g->ocean);
  g->countDown = true;
  g->life = 1e6f;
  Transform* water = g->ocean->transform();
  float y0 = water->Position().y;
  h.StepSeconds(2);
  EXPECT_NEAR(water->Position().y, y0 + 2 * g->oceanSpeed, 0.05f);
  water->SetPosition({0, 479.99f, 0});
  g->oceanSpeed = 1000;
  h.Step(1);
  float above = water->Position().y;
  EXPECT_GT(above, 480.0f);  // the last step may overshoot once
  h.Step(5);
  EXPECT_FLOAT_EQ(water->Position().y, above);
}

TEST_F(GameRun, AGameOverBuzzesOnceWhileVibrationIsOn) {
  for (int stored : {1, 0}) {
    SCOPED_TRACE(stored);
    PlayerPrefs::SetInt("Vibration", stored);
    int buzzes = 0;
    Vibration::SetRumble([&](int) { return ++buzzes, true; });
    Build(1);
    gm()->OnGameOver(false, EGameOverReason::Ocean);
    gm()->OnGameOver(false, EGameOverReason::Falldown);
    Vibration::SetRumble(nullptr);
    EXPECT_EQ(buzzes, stored);
  }
}

TEST_F(GameRun, GameOverAndWinHappenOnce) {
  Build(2);
  GameManager* g = gm();
  g->life = 30;
  g->totalLife = 60;
  g->OnGameOver(false, EGameOverReason::Ocean);
  g->OnGameOver(false, EGameOverReason::Falldown);
  EXPECT_EQ(g->gameOverReason, EGameOverReason::Ocean);
  g->addLifeByAds = 5;
  g->OnGameWin(3);  // ignored after a game over, but the ad bonus is cleared
  EXPECT_EQ(g->addLifeByAds, 0);
  EXPECT_EQ(g->rewardLife, 0);

  g->BuildGame();
  ASSERT_TRUE(h.StepUntil([&] { return !g->IsBuilding(); }, 20));
  int completedBefore = GameData::Instance().levelCompeleted;
  g->life = g->totalLife * 0.5f;
  g->OnGameWin(3);
  g->OnGameWin(3);
  EXPECT_EQ(g->rewardLife, 3);
  EXPECT_EQ(GameData::Instance().levelCompeleted,
            std::max(completedBefore, GameData::Instance().levelSelected));
}

TEST(StarRating, Thresholds) {
  ScenarioHarness h;
  GameManager* g = h.world().CreateGameObject("GM")->AddComponent<GameManager>();
  const std::pair<float, int> cases[] = {{1.2f, 3}, {0.5f, 3},  {0.4999f, 2},
                                         {0.2f, 2}, {0.19f, 1}, {0.0f, 1}};
  g->totalLife = 100;
  for (auto [q, stars] : cases) {
    g->life = q * 100;
    EXPECT_EQ(g->ClacStarRating(), stars) << "q = " << q;
  }
}

TEST(RoofSteering, RatioTowardsTheFlag) {
  const struct {
    float dx, dz, s;
  } cases[] = {
      {4, 2, 0.49f},                                   // 2 / 4 = 0.5 is clamped
      {1, 4, 0.25f},                                   // the larger offset divides
      {-3, 1, -1.0f / 3}, {0, 3, 0}, {2, -4, -0.49f},  // -0.5 is clamped too
  };
  for (auto c : cases) EXPECT_NEAR(RoofFloor::SteeringRatio(c.dx, c.dz), c.s, 1e-5f) << c.dx << "," << c.dz;
}

TEST_F(GameRun, TheFallTriggerFollowsHoldsButNeverBelowZero) {
  Build(2);
  GameManager* g = gm();
  FailArea* area = g->failArea.Get();
  ASSERT_NE(area, nullptr);
  Transform* hero = g->myHeroNow->transform();
  hero->SetPosition({0, 3, -4.6f});
  g->OnClimbLadder();
  EXPECT_FLOAT_EQ(area->transform()->Position().y, 0.0f);
  hero->SetPosition({0, 57, -4.6f});
  g->OnClimb();  // the first ledge of a hero does not move it
  EXPECT_FLOAT_EQ(area->transform()->Position().y, 0.0f);
  g->OnClimb();
  EXPECT_FLOAT_EQ(area->transform()->Position().y, 52.0f);
  area->ResetPoint();
  EXPECT_EQ(area->transform()->Position(), area->initPosition);
}

TEST_F(GameRun, ReviveTakesTheFloorBelowTheLastHoldAndStandsInFrontOfItsPoint) {
  Build(5);
  GameManager* g = gm();
  g->lastJumpPosition = {0, 15, 0};  // on floor 2 (base 10)
  g->OnGameOver(false, EGameOverReason::Falldown);
  float radius = 0.3f + 0.05f;
  Floors* floor2 = tower()->GetChild(2)->gameObject()->GetComponent<Floors>();
  Transform* point = floor2->GetRevivePoint();
  // Turn the point to face yaw 180 to check the offset rule.
  point->SetRotation(Quaternion::Euler(0, 180, 0));
  Vector3 p = point->Position();
  g->ReviveGame();  // the new hero exists at once
  ASSERT_TRUE(g->myHeroNow);
  Vector3 hero = g->myHeroNow->transform()->Position();
  EXPECT_NEAR(hero.x, p.x, 1e-3f);
  EXPECT_NEAR(hero.y, p.y - 1, 1e-3f);
  EXPECT_NEAR(hero.z, p.z + radius, 1e-3f);
  EXPECT_EQ(g->reviveAmount, 1);
  EXPECT_TRUE(g->countDown);
  EXPECT_FALSE(g->gameOver);
  EXPECT_NEAR(g->ocean->transform()->Position().y, p.y - 1 - 5, 1e-3f);

  // A death below the second floor revives on floor 1.
  g->OnGameOver(false, EGameOverReason::Falldown);
  Transform* point1 = tower()->GetChild(1)->gameObject()->GetComponent<Floors>()->GetRevivePoint();
  h.Step(1);
  g->lastJumpPosition = {0, 4, 0};  // set after the step: a grab in it records the hold
  g->ReviveGame();
  EXPECT_NEAR(g->myHeroNow->transform()->Position().y, point1->Position().y - 1, 1e-3f);
  EXPECT_EQ(g->reviveAmount, 2);
}

TEST_F(GameRun, TouchingTheOceanEndsTheRunAndTheHeroSinks) {
  Build(2);
  GameManager* g = gm();
  g->StartGame();
  g->countDown = true;
  Transform* hero = g->myHeroNow->transform();
  // Bring the water up to the hero.
  Vector3 p = hero->Position();
  g->ocean->transform()->SetPosition({0, p.y + 0.5f, 0});
  h.Step(3);
  EXPECT_TRUE(g->gameOver);
  EXPECT_EQ(g->gameOverReason, EGameOverReason::Ocean);
  EXPECT_TRUE(g->lockControll);
  ASSERT_NE(g->myHeroNow->GetComponent<MoveDown>(), nullptr);
  ASSERT_TRUE(h.StepUntil([&] { return hero->Position().y <= 0; }, 5));
  EXPECT_FLOAT_EQ(hero->Position().y, 0.0f);
}

TEST_F(GameRun, AKnockedOffHeroSinksToZeroAndTheRunEndsWithFalldown) {
  Build(5);
  GameManager* g = gm();
  g->failArea->transform()->SetPosition({0, -100, 0});  // out of the way
  g->myHeroNow->transform()->SetPosition({0, 40, -6});
  KnockOffHero(g->myHeroNow.Get());
  h.StepSeconds(3.9f);
  EXPECT_FALSE(g->gameOver);
  h.StepSeconds(0.2f);
  EXPECT_TRUE(g->gameOver);
  EXPECT_EQ(g->gameOverReason, EGameOverReason::Falldown);
  EXPECT_FLOAT_EQ(g->myHeroNow->transform()->Position().y, 0.0f);
}

TEST_F(GameRun, ScreensFollowTheRunAndTheWalkInReadiesIt) {
  Build(2);
  GameManager* g = gm();
  GameObject* canvas = GameObject::Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  auto shown = [&](const char* screen) {
    Transform* t = canvas->transform()->Find(screen);
    return t && t->gameObject()->ActiveSelf();
  };
  h.StepSeconds(1.5f);  // the cover's exit animation
  EXPECT_FALSE(shown("UILoadLevel"));
  EXPECT_TRUE(shown("UIGame"));
  EXPECT_FALSE(shown("UIGamePlay"));

  g->StartGame();
  h.StepSeconds(1.5f);
  EXPECT_FALSE(shown("UIGame"));
  EXPECT_TRUE(shown("UIGamePlay"));
  // The hero walks forward into the ground piece's trigger, which readies the run once.
  ASSERT_TRUE(h.StepUntil([&] { return !g->lockControll || g->countDown; }, 6));
  EXPECT_FALSE(g->gameOver);
  EXPECT_FALSE(g->countDown);  // the clock waits for the first gesture
  h.Step(2);
  EXPECT_EQ(tower()->GetChild(0)->gameObject()->GetComponent<BoxCollider>(), nullptr);  // fired, and gone

  g->OnGameOver(false, EGameOverReason::Falldown);
  EXPECT_TRUE(shown("UIGameOver"));
}

TEST_F(GameRun, TheCoverCatchesTapsWhileTheTowerIsBuilt) {
  GameManager::RequestRun(EGameMode::Levels, 4);
  ASSERT_TRUE(h.LoadScene("Game"));
  h.Step(3);
  ASSERT_TRUE(gm()->IsBuilding());
  GameObject* start = GameObject::Find("StartButton");
  ASSERT_NE(start, nullptr);
  auto* rect = start->GetComponent<RectTransform>();
  h.Tap(rect->LocalToScreenPoint(rect->GetRect().Center()));
  ASSERT_TRUE(h.StepUntil([&] { return !gm()->IsBuilding(); }, 20));
  EXPECT_EQ(gm()->inputManager->Move(), Vector2(0, 0));  // the hero was not sent walking
  // Once the cover is gone the same tap starts the run.
  h.StepSeconds(1.5f);
  h.Tap(rect->LocalToScreenPoint(rect->GetRect().Center()));
  EXPECT_EQ(gm()->inputManager->Move(), Vector2(0, 1));
}
