// Scenario tests of the runs that follow a run in the same scene visit: the win screen's Next
// and Try again rebuild in place, the game-over screen's Try again reloads the scene, and each
// next run is played, and ended by the sea or the fall trigger, like a first one.

#include "ScenarioHarness.h"

#include "app/Autoplay.h"
#include "camera/CameraFollower.h"
#include "data/GameData.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/RectTransform.h"
#include "run/FailArea.h"
#include "run/GameManager.h"
#include "scenes/SceneLoading.h"
#include "scenes/UILoading.h"

#include <gtest/gtest.h>

using namespace spire;
using spire::testing::ScenarioHarness;

namespace {

class Retry : public ::testing::Test {
 protected:
  GameManager* gm() { return GameManager::Find(); }
  bool Built() { return gm() && gm()->myHeroNow && !gm()->IsBuilding() && !gm()->gameOver; }
  // The loading overlay of a scene change has opened again and gone.
  bool Uncovered() { return !h.world().FindObjectOfType<UILoading>(); }
  void Load(int level) {
    GameManager::RequestRun(EGameMode::Levels, level);
    ASSERT_TRUE(h.LoadScene("Game"));
    ASSERT_TRUE(h.StepUntil([&] { return Built(); }, 30));
    oceanStart = gm()->ocean->transform()->Position();
  }
  // Presses a visible button of the screens by the name of its object.
  void Press(const std::string& name) {
    GameObject* button = nullptr;
    for (RectTransform* rect : h.world().FindObjectsOfType<RectTransform>()) {
      if (rect->gameObject()->Name() == name && rect->gameObject()->ActiveInHierarchy())
        button = rect->gameObject();
    }
    ASSERT_NE(button, nullptr) << name << " is not on screen";
    auto* rect = button->GetComponent<RectTransform>();
    h.Tap(rect->LocalToScreenPoint(rect->GetRect().Center()));
  }
  // Starts the run and waits until the hero is on the ground piece with the controls free.
  void StartAndReady() {
    gm()->StartGame();
    ASSERT_TRUE(h.StepUntil([&] { return !gm()->lockControll; }, 8));
    gm()->countDown = true;  // as the first swipe does
  }
  void DrownHero() {
    Vector3 p = gm()->myHeroNow->transform()->Position();
    gm()->ocean->transform()->SetPosition({oceanStart.x, p.y + 0.5f, oceanStart.z});
    ASSERT_TRUE(h.StepUntil([&] { return gm()->gameOver; }, 2));
    EXPECT_EQ(gm()->gameOverReason, EGameOverReason::Ocean);
  }
  void DropHeroOnTheFallTrigger() {
    Vector3 p = gm()->myHeroNow->transform()->Position();
    gm()->failArea->transform()->SetPosition({0, p.y + 0.5f, 0});
    ASSERT_TRUE(h.StepUntil([&] { return gm()->gameOver; }, 2));
    EXPECT_EQ(gm()->gameOverReason, EGameOverReason::Falldown);
  }
  // What a new run must find, whatever the last one did.
  void ExpectCleanStart() {
    GameManager* g = gm();
    EXPECT_FALSE(g->gameOver) << "the new run is not over before it began";
    EXPECT_EQ(g->ocean->transform()->Position(), oceanStart);
    EXPECT_TRUE(g->ocean->GetComponent<BoxCollider>()->IsEnabled()) << "the sea's trigger";
    EXPECT_TRUE(g->failArea->GetComponent<BoxCollider>()->IsEnabled()) << "the fall trigger";
    EXPECT_EQ(g->lastJumpPosition, Vector3::Zero());
    Transform* camera = g->containCamera->transform()->GetChild(0);
    EXPECT_LT(Vector3::Distance(camera->LocalPosition(), Vector3::Zero()), 1e-3f) << "camera at rest";
  }

  ScenarioHarness h{540, 960};
  Vector3 oceanStart;
};

}  // namespace

TEST_F(Retry, NextAfterAWonLevelIsPlayedAndWonAndTheSeaEndsTheRunAfterIt) {
  Load(1);
  Autoplay* bot = Autoplay::Install(h.world());
  ASSERT_TRUE(h.StepUntil([&] { return gm()->gameOver && gm()->rewardLife > 0; }, 90)) << "level 1 won";
  EXPECT_GT(gm()->ocean->transform()->Position().y, oceanStart.y) << "the sea rose during the run";
  ASSERT_TRUE(h.StepUntil(
      [&] { return GameObject::Find("NextButton") && GameObject::Find("NextButton")->ActiveInHierarchy(); },
      5));
  h.Step(30);  // the win screen's entry
  Press("NextButton");
  ASSERT_TRUE(h.StepUntil([&] { return Built(); }, 30));
  EXPECT_EQ(GameData::Instance().levelSelected, 2);
  ExpectCleanStart();
  h.StepSeconds(1);
  EXPECT_FALSE(gm()->gameOver) << "waiting for the start, the hero is out of the sea";

  ASSERT_TRUE(h.StepUntil([&] { return gm()->gameOver; }, 120));
  EXPECT_GT(gm()->rewardLife, 0) << "level 2 won, reason " << ToString(gm()->gameOverReason);
  ASSERT_TRUE(h.StepUntil(
      [&] { return GameObject::Find("NextButton") && GameObject::Find("NextButton")->ActiveInHierarchy(); },
      5));
  h.Step(30);
  bot->SetEnabled(false);
  Press("NextButton");
  ASSERT_TRUE(h.StepUntil([&] { return Built(); }, 30));
  ExpectCleanStart();
  StartAndReady();
  DrownHero();
}

TEST_F(Retry, TryAgainAfterTheSeaReloadsTheSceneAndTheNextRunEndsTheSameWays) {
  Load(2);
  StartAndReady();
  DrownHero();
  EXPECT_FALSE(gm()->ocean->GetComponent<BoxCollider>()->IsEnabled())
      << "the sea switched its own trigger off";
  // By id, not by address: the new controller may be given the old one's memory.
  ObjectId first = gm()->Id();
  h.StepSeconds(1);
  Press("TryAgain");
  EXPECT_FALSE(Uncovered()) << "through the loading overlay";
  ASSERT_TRUE(h.StepUntil([&] { return gm() && !(gm()->Id() == first) && Built() && Uncovered(); }, 30))
      << "a fresh scene visit";
  EXPECT_EQ(GameData::Instance().levelSelected, 2) << "the same level again";
  ExpectCleanStart();
  StartAndReady();
  DrownHero();

  first = gm()->Id();
  h.StepSeconds(1);
  Press("TryAgain");
  ASSERT_TRUE(h.StepUntil([&] { return gm() && !(gm()->Id() == first) && Built() && Uncovered(); }, 30));
  StartAndReady();
  DropHeroOnTheFallTrigger();
}

TEST_F(Retry, HomeOnTheGameOverScreenReturnsToTheHomeSceneThroughTheOverlay) {
  Load(2);
  StartAndReady();
  DrownHero();
  h.StepSeconds(1);
  Press("Home");
  EXPECT_FALSE(Uncovered());
  ASSERT_TRUE(h.StepUntil([&] { return h.world().Scenes().ActiveSceneName() == "Home" && Uncovered(); }, 10));
  EXPECT_EQ(SceneLoading::nextScene, "Home");
}

TEST_F(Retry, ARebuildInPlaceAfterTheSeaSwitchesItsTriggersBackOn) {
  // The level select and the win screen's Try again build in place, in any state.
  Load(3);
  StartAndReady();
  DrownHero();
  gm()->containCamera->GetComponent<CameraFollower>()->CameraToHigh();
  h.StepSeconds(2.5f);
  gm()->lastJumpPosition = {0, 25, 0};
  gm()->BuildGame();
  ASSERT_TRUE(h.StepUntil([&] { return Built(); }, 30));
  ExpectCleanStart();
  StartAndReady();
  DrownHero();
  gm()->BuildGame();
  ASSERT_TRUE(h.StepUntil([&] { return Built(); }, 30));
  StartAndReady();
  DropHeroOnTheFallTrigger();
}
