// The level-1 tutorial on the real "Game" scene: its steps let through only the gesture they
// teach, pass that gesture on so that the hero moves, and lead the run to the win.

#include "ScenarioHarness.h"

#include "app/Autoplay.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "input/InputManager.h"
#include "input/SwipeController.h"
#include "run/GameManager.h"
#include "run/RunEnums.h"
#include "scenes/UILoading.h"
#include "ui/ingame/UIGame.h"
#include "ui/ingame/UITutorial.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace spire;
using spire::testing::ScenarioHarness;

namespace {

class Tutorial : public ::testing::Test {
 protected:
  explicit Tutorial(int width = 1080, int height = 1920) : h(width, height) {}

  GameManager* gm() { return GameManager::Find(); }
  UITutorial* tutorial() { return UITutorial::Instance(); }
  Vector2 Move() { return gm()->inputManager->Move(); }
  std::string Shown() {
    Transform* t = tutorial()->tutorialTrans.Get();
    return t && t->gameObject()->ActiveInHierarchy() ? t->gameObject()->Name() : "";
  }
  std::string Hint() { return tutorial()->tutorialText->text; }

  // Loads level 1 and waits for the first step (the tower is built, the cover gone).
  void Load(const std::string& scene = "Game") {
    GameManager::RequestRun(EGameMode::Levels, 1);
    ASSERT_TRUE(h.LoadScene(scene));
    ASSERT_TRUE(h.StepUntil([&] { return gm() && !gm()->IsBuilding() && Shown() == "Tutorial_Start"; }, 30));
    h.StepSeconds(1);  // the building cover plays its way out
  }
  // Waits until step `name` shows and the hero hangs or stands still with the controls free.
  bool WaitFor(const std::string& name, float seconds = 10) {
    Vector3 last;
    int still = 0;
    return h.StepUntil(
        [&] {
          Vector3 p = gm()->myHeroNow->transform()->Position();
          still = Vector3::Distance(p, last) < 0.004f ? still + 1 : 0;
          last = p;
          return Shown() == name && still > 15 && !gm()->lockControll;
        },
        seconds);
  }
  // Where the step's pointer shows on screen: the hand's fingertip, or the arrow's centre and
  // the direction it points.
  GameObject* Pointer(const std::string& name) {
    for (RectTransform* rect : h.world().FindObjectsOfType<RectTransform>())
      if (rect->gameObject()->Name() == name && rect->gameObject()->ActiveInHierarchy())
        return rect->gameObject();
    return nullptr;
  }
  Vector2 Fingertip() {
    auto* rect = Pointer("TapHand")->GetComponent<RectTransform>();
    Rect r = rect->GetRect();
    return rect->LocalToScreenPoint({r.Center().x, r.YMax()});
  }
  std::pair<Vector2, Vector2> Arrow() {
    auto* rect = Pointer("SwipeArrow")->GetComponent<RectTransform>();
    Rect r = rect->GetRect();
    Vector2 from = rect->LocalToScreenPoint(r.Center());
    return {from, (rect->LocalToScreenPoint(r.Center() + Vector2{r.width, 0}) - from).Normalized()};
  }
  Vector2 Middle() { return {Screen::Width() * 0.5f, Screen::Height() * 0.45f}; }
  // Plays the start step and waits for the first swipe step, the hero on his first grip.
  void ToFirstSwipe() {
    Load();
    h.Tap(Fingertip());
    ASSERT_TRUE(WaitFor("Tutorial_SwipeUp", 15)) << "shown: " << Shown();
  }

  ScenarioHarness h;
};

TEST_F(Tutorial, BeginsWithTheStartStepInPlaceOfThePreStartScreen) {
  Load();
  EXPECT_TRUE(tutorial()->gameObject()->ActiveSelf());
  EXPECT_EQ(Hint(), "Tap anywhere to start climbing!");
  EXPECT_TRUE(gm()->lockControll);
  EXPECT_NE(Pointer("TapHand"), nullptr);
  EXPECT_FALSE(UIGame::Instance()->gameObject()->ActiveSelf()) << "the pre-start screen is hidden";
  // A tap anywhere starts the run; the next step shows half a second later.
  h.Tap({100, 300});
  EXPECT_EQ(Shown(), "");
  h.StepSeconds(0.45f);
  EXPECT_EQ(Shown(), "");
  h.StepSeconds(0.1f);
  EXPECT_EQ(Shown(), "Tutorial_SwipeUp");
  EXPECT_EQ(Hint(), "Swipe up to jump and grab the ledge above.");
  EXPECT_NE(Pointer("SwipeArrow"), nullptr);
}

// Gestures that must not pass the swipe-up step: the step stays and the hero is not steered.
TEST_F(Tutorial, TheSwipeUpStepLetsThroughOnlyAStraightSwipeUpPastTheMinimum) {
  ToFirstSwipe();
  const float minY = tutorial()->swipeController->minSwipeDistY;
  const Vector2 at = Middle();
  const struct {
    const char* what;
    Vector2 drag;
  } refused[] = {
      {"diagonal, dx = dy", {200, 200}},
      {"diagonal to the left, dx = dy", {-200, 200}},
      {"up, exactly the minimum", {0, minY}},
      {"up, shorter than the minimum", {10, minY - 20}},
      {"down", {0, -260}},
      {"left", {-260, 0}},
      {"right", {260, 10}},
  };
  for (const auto& c : refused) {
    gm()->inputManager->Move({0, 0});
    h.Swipe(at, at + c.drag, 1);  // one move, so that a diagonal stays exactly diagonal
    h.StepSeconds(0.6f);
    EXPECT_EQ(Shown(), "Tutorial_SwipeUp") << c.what;
    EXPECT_EQ(Move(), Vector2(0, 0)) << c.what << ": the hero was steered";
  }
  h.Swipe(at, at + Vector2{0, minY + 1});
  EXPECT_EQ(Move(), Vector2(0, 1)) << "the swipe reached the hero";
  EXPECT_TRUE(gm()->countDown);
  EXPECT_TRUE(WaitFor("Tutorial_TapLeft")) << "shown: " << Shown();
}

TEST_F(Tutorial, NoSwipeGatePassesWhileTheControlsAreLocked) {
  ToFirstSwipe();
  gm()->lockControll = true;  // as while the hero walks in or the camera glides in
  gm()->inputManager->Move({0, 0});
  const Vector2 at = Middle();
  h.Swipe(at, at + Vector2{0, 300});
  h.StepSeconds(0.6f);
  EXPECT_EQ(Shown(), "Tutorial_SwipeUp");
  EXPECT_EQ(Move(), Vector2(0, 0));
  gm()->lockControll = false;
  h.Swipe(at, at + Vector2{0, 300});
  EXPECT_EQ(Move(), Vector2(0, 1));
}

// A press gives one advance however long the drag goes on past the gate.
TEST_F(Tutorial, OnePressAdvancesOneStep) {
  ToFirstSwipe();
  const int before = tutorial()->step;
  const Vector2 at = Middle();
  h.PointerDown(at);
  h.Step();
  for (float y = 60; y <= 600; y += 60) {
    h.PointerMove(at + Vector2{0, y});
    h.Step();
    // The gate called again for the same press (as a second input area would) does nothing.
    tutorial()->InputButtonStay_SwipeUp();
  }
  h.PointerUp(at + Vector2{0, 600});
  h.StepSeconds(0.6f);
  EXPECT_EQ(tutorial()->step, before + 1);
  EXPECT_EQ(Shown(), "Tutorial_TapLeft");
}

TEST_F(Tutorial, ATapOnTheRightHalfDoesNothingOnTheLeftTapStep) {
  ToFirstSwipe();
  h.Swipe(Middle(), Middle() + Vector2{0, 300});
  ASSERT_TRUE(WaitFor("Tutorial_TapLeft"));
  const float width = static_cast<float>(Screen::Width());
  for (Vector2 tap : {Vector2{width * 0.8f, 900}, Vector2{width * 0.5f + 1, 900}}) {
    gm()->inputManager->Move({0, 0});
    h.Tap(tap);
    h.StepSeconds(0.6f);
    EXPECT_EQ(Shown(), "Tutorial_TapLeft") << tap.x;
    EXPECT_EQ(Move(), Vector2(0, 0)) << "the swipe controller saw the release at " << tap.x;
  }
  // A drag to the left is a swipe, not a tap: refused too.
  h.Swipe({width * 0.4f, 900}, {width * 0.1f, 900});
  h.StepSeconds(0.6f);
  EXPECT_EQ(Shown(), "Tutorial_TapLeft");
  EXPECT_EQ(Move(), Vector2(0, 0));
  // Where the hand points: the hero shuffles left.
  h.Tap(Fingertip());
  EXPECT_EQ(Move(), Vector2(-1, 0));
  EXPECT_TRUE(WaitFor("Tutorial_SwipeUpAgain")) << "shown: " << Shown();
}

TEST_F(Tutorial, SkipClosesTheOverlayAtOnceAndTheRunGoesOn) {
  ToFirstSwipe();
  GameObject* skip = Pointer("SkipButton");
  ASSERT_NE(skip, nullptr);
  auto* rect = skip->GetComponent<RectTransform>();
  h.Tap(rect->LocalToScreenPoint(rect->GetRect().Center()));
  EXPECT_FALSE(tutorial()->gameObject()->ActiveSelf());
  h.StepSeconds(1);
  EXPECT_FALSE(tutorial()->gameObject()->ActiveSelf()) << "no step comes back after the skip";
  // The game's own touch area now takes the swipes.
  const float y0 = gm()->myHeroNow->transform()->Position().y;
  h.Swipe(Middle(), Middle() + Vector2{0, 300});
  EXPECT_EQ(Move(), Vector2(0, 1));
  h.StepSeconds(2);
  EXPECT_GT(gm()->myHeroNow->transform()->Position().y, y0 + 1);
  EXPECT_FALSE(gm()->gameOver);
}

// Skipped at its start step, before the run was started: the pre-start screen comes back, or
// nothing could start the run.
TEST_F(Tutorial, SkipBeforeTheStartBringsBackThePreStartScreen) {
  Load();
  auto* rect = Pointer("SkipButton")->GetComponent<RectTransform>();
  h.Tap(rect->LocalToScreenPoint(rect->GetRect().Center()));
  EXPECT_FALSE(tutorial()->gameObject()->ActiveSelf());
  h.StepSeconds(1);
  GameObject* start = Pointer("StartButton");
  ASSERT_NE(start, nullptr) << "no way to start the run";
  EXPECT_NE(start->transform()->Parent()->gameObject()->Name(), "Tutorial_Start");
  auto* button = start->GetComponent<RectTransform>();
  h.Tap(button->LocalToScreenPoint(button->GetRect().Center()));
  EXPECT_TRUE(h.StepUntil([&] { return !gm()->lockControll; }, 15)) << "the run started";
}

// A game controller's confirm presses the start step like a tap, once.
TEST_F(Tutorial, TheStartStepIsAButtonForAGameController) {
  Load();
  GameObject* start = Pointer("StartButton");
  ASSERT_NE(start, nullptr);
  ASSERT_TRUE(InvokeMethod(*tutorial(), "InputButtonDown_StartGame"));
  ASSERT_TRUE(InvokeMethod(*tutorial(), "InputButtonDown_StartGame"));
  h.StepSeconds(0.6f);
  EXPECT_EQ(Shown(), "Tutorial_SwipeUp");
  EXPECT_EQ(tutorial()->step, 2) << "the second press did not advance again";
}

TEST_F(Tutorial, TheTapTopGateNeedsATapAboveTheHero) {
  ToFirstSwipe();
  Camera* camera = Camera::Main();
  ASSERT_NE(camera, nullptr);
  const float heroY = camera->WorldToScreenPoint(gm()->myHeroNow->transform()->Position()).y;
  const int before = tutorial()->step;
  const float x = Middle().x;
  // The pointer reaches the input on the next frame; the gates are called as an area would.
  h.PointerDown({x, heroY - 100});
  h.Step();
  tutorial()->InputButtonDown();
  h.PointerUp({x, heroY - 100});
  h.Step();
  tutorial()->InputButtonUp_ClickTop();
  h.StepSeconds(0.6f);
  EXPECT_EQ(tutorial()->step, before) << "a tap below the hero";
  h.PointerDown({x, heroY + 100});
  h.Step();
  tutorial()->InputButtonDown();
  h.PointerUp({x, heroY + 100});
  h.Step();
  tutorial()->InputButtonUp_ClickTop();
  h.StepSeconds(0.6f);
  EXPECT_EQ(tutorial()->step, before + 1) << "a tap above the hero";
}

// A player at 540 × 960 makes each gesture where the step points, once the hero is still.
class TutorialPlay : public Tutorial {
 protected:
  TutorialPlay() : Tutorial(540, 960) {}
};

TEST_F(TutorialPlay, EveryStepPlayedWherePointedLeadsToTheWin) {
  Load();
  const char* const steps[] = {"Tutorial_Start",        "Tutorial_SwipeUp",    "Tutorial_TapLeft",
                               "Tutorial_SwipeUpAgain", "Tutorial_SwipeRight", "Tutorial_Hop",
                               "Tutorial_End"};
  for (const char* name : steps) {
    ASSERT_TRUE(std::string(name) == "Tutorial_Start" || WaitFor(name, 15)) << name << "; shown: " << Shown();
    ASSERT_FALSE(Hint().empty()) << name;
    if (Pointer("TapHand")) {
      h.Tap(Fingertip());
    } else {
      ASSERT_NE(Pointer("SwipeArrow"), nullptr) << name;
      auto [from, direction] = Arrow();
      h.Swipe(from, from + direction * 200);
    }
  }
  EXPECT_FALSE(tutorial()->gameObject()->ActiveSelf()) << "the last step ends the tutorial";
  // On from the last step's hold: up to the roof, where the hero is steered to the flag.
  for (int i = 0; i < 4 && !gm()->gameOver; ++i) {
    h.Swipe(Middle(), Middle() + Vector2{0, 200});
    h.StepSeconds(2.5f);
  }
  ASSERT_TRUE(h.StepUntil([&] { return gm()->gameOver; }, 15));
  EXPECT_GT(gm()->rewardLife, 0) << "lost by " << ToString(gm()->gameOverReason);
}

TEST_F(TutorialPlay, TheBotFollowsTheStepsAndWins) {
  Load();
  Autoplay::Install(h.world());
  ASSERT_TRUE(h.StepUntil([&] { return gm()->gameOver; }, 120));
  EXPECT_GT(gm()->rewardLife, 0) << "lost by " << ToString(gm()->gameOverReason);
  EXPECT_EQ(tutorial()->step, 7) << "every step was shown";
  EXPECT_FALSE(tutorial()->gameObject()->ActiveSelf());
}

// The home screen's tutorial button: the same overlay on the tutorial tower, then home.
TEST_F(TutorialPlay, TheTutorialSceneGoesHomeAfterTheWin) {
  ASSERT_TRUE(h.LoadScene("Game_Tutorial"));
  ASSERT_TRUE(h.StepUntil([&] { return gm() && !gm()->IsBuilding() && Shown() == "Tutorial_Start"; }, 30));
  Autoplay::Install(h.world());
  ASSERT_TRUE(h.StepUntil([&] { return gm() && gm()->gameOver; }, 120));
  EXPECT_GT(gm()->rewardLife, 0);
  ASSERT_TRUE(h.StepUntil([&] { return h.world().Scenes().ActiveSceneName() == "Home"; }, 10));
  EXPECT_EQ(h.world().FindObjectOfType<UITutorial>(true), nullptr) << "no overlay in the home scene";
}

}  // namespace
