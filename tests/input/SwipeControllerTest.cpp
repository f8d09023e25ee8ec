// The gesture controller through the game screen's touch area: pointer gestures at pixel
// positions go through the interface's event system to the three touch handlers.

#include "ScenarioHarness.h"

#include "engine/core/Log.h"
#include "engine/core/ObjectLoader.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "input/InputManager.h"
#include "input/SwipeController.h"
#include "run/GameManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace spire;
using spire::testing::ScenarioHarness;
using Tolmar::ThirdPersonSystem::InputManager;

// A world with a run controller (not building anything), a hero with its input manager in
// front of a camera, and the full-screen touch area.
class SwipeWorld {
 public:
  // Builds the scene in the order the parts need: first the run controller, then the camera, hero
  // and touch area, then the references between them, and last one frame.
  SwipeWorld(int width, int height) : h(width, height) {
    World& world = h.world();
    GameObject* gm = world.CreateGameObject("GameManager");
    game = gm->AddComponent<GameManager>();
    game->SetEnabled(false);  // no tower: only its flags and references are used
    // A locked controller ignores touches and keys, so the tests start unlocked and set the lock
    // themselves.
    game->lockControll = false;

    // The touch area's anchors span the whole canvas with no size delta, so a gesture can start at
    // any pixel.
    nlohmann::json doc = nlohmann::json::parse(R"([
      {"name": "Camera", "tag": "MainCamera", "position": [0, 1, -10],
       "components": [{"type": "Camera", "fieldOfView": 60}]},
      {"name": "Hero", "components": [{"type": "InputManager"}]},
      {"name": "Canvas", "layer": "UI", "components": [{"type": "Canvas"}],
       "children": [
         {"name": "TouchArea", "layer": "UI", "components": [
           {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
           {"type": "Image", "color": [0, 0, 0, 0]},
           {"type": "SwipeController"}]}]}
    ])");
    for (GameObject* root : BuildObjectTrees(world, doc, "swipe test")) world.ActivateTree(root);
    hero = h.Find("Hero");
    input = hero->GetComponent<InputManager>();
    swipe = h.Find("Canvas/TouchArea")->GetComponent<SwipeController>();
    // The disabled manager gets its references by hand.
    game->myHeroNow = hero;
    game->inputManager = input;
    h.Step();  // first frame: thresholds from the screen size
  }

  // The hero's origin on screen.
  Vector2 HeroPixel() const {
    // The camera stands one unit above the hero and looks straight ahead, so the hero shows below
    // the middle of the screen. Tap offsets must therefore start from this point and not from the
    // screen's centre.
    Vector3 p = Camera::Main()->WorldToScreenPoint(hero->transform()->Position());
    return {p.x, p.y};
  }
  Vector2 Move() const { return input->Move(); }
  // A forced press shows either as a hold time still running or as a press edge that has not
  // cleared yet; checking just one could miss it, depending on the frame.
  bool JumpForced() const { return input->jumpButton().cdTime > 0 || input->jumpButton().WasPressed(); }
  void ResetInput() {
    input->Move({0.25f, 0.25f});  // a marker value no gesture writes
    input->jumpButton().SetButtonState(false, false, false);
    // SetButtonState starts the forced hold time even when it clears the button, so it has to be
    // zeroed afterwards or JumpForced would report a jump.
    input->jumpButton().cdTime = 0;
    game->countDown = false;
  }

  ScenarioHarness h;
  GameManager* game = nullptr;
  GameObject* hero = nullptr;
  InputManager* input = nullptr;
  SwipeController* swipe = nullptr;
};

TEST(SwipeController, ThresholdsFollowTheScreenUpToTheCap) {
  struct Case {
    int w, h;
    float x, y;
  };
  // The expected thresholds are an eighth of each side, capped at 120: 1080 / 8 = 135 becomes 120,
  // 720 / 8 = 90 and 800 / 8 = 100 stay.
  for (Case c : {Case{1080, 1920, 120, 120}, Case{720, 1280, 90, 120}, Case{480, 800, 60, 100}}) {
    // Must exist before the world, because the screen size is logged while that is being built.
    LogCapture log;
    SwipeWorld s(c.w, c.h);
    EXPECT_FLOAT_EQ(s.swipe->minSwipeDistX, c.x) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(s.swipe->minSwipeDistY, c.y) << c.w << "x" << c.h;
    EXPECT_TRUE(log.Contains(fmt::format("Screen:{}x{}", c.w, c.h)));
    // The distance has to exceed the threshold; reaching it is not enough.
    EXPECT_FALSE(s.swipe->CanSwipeHorizontal(c.x));
    EXPECT_TRUE(s.swipe->CanSwipeHorizontal(c.x + 1));
  }
}

TEST(SwipeController, SwipesSetTheDirectionAndPressJump) {
  struct Case {
    const char* name;
    Vector2 delta;
    Vector2 move;
    const char* log;
  };
  // Sideways swipes scale with distance over the threshold of 120: 180 gives 1.5, -240 gives -2
  // and 150 gives 1.25. Vertical swipes give plain 1 or -1. A move of 0.25 is the marker from
  // ResetInput, meaning no swipe was recognised; those cases have no log text.
  const Case cases[] = {
      {"up", {0, 200}, {0, 1}, "往上攀爬"},
      {"down", {0, -200}, {0, -1}, "往下攀爬"},
      {"right", {180, 0}, {1.5f, 0}, "向右滑动"},
      {"left 240", {-240, 0}, {-2, 0}, "向左滑动"},
      {"right, a little slanted", {150, 60}, {1.25f, 0}, "向右滑动"},
      {"exactly the threshold", {120, 0}, {0.25f, 0.25f}, nullptr},
      {"one pixel past it", {121, 0}, {121.0f / 120, 0}, "向右滑动"},
      {"exactly the threshold up", {0, 120}, {0.25f, 0.25f}, nullptr},
      {"diagonal", {200, 200}, {0.25f, 0.25f}, nullptr},
  };
  SwipeWorld s(1080, 1920);
  for (const Case& c : cases) {
    s.ResetInput();
    LogCapture log;
    Vector2 from{540, 700};
    // One step delivers the whole distance in a single move, so the expected speeds can be
    // computed from the full delta.
    s.h.Swipe(from, from + c.delta, 1);
    EXPECT_NEAR(s.Move().x, c.move.x, 1e-4f) << c.name;
    EXPECT_NEAR(s.Move().y, c.move.y, 1e-4f) << c.name;
    // Only a recognised swipe starts the clock.
    EXPECT_EQ(s.game->countDown, c.log != nullptr) << c.name;
    if (c.log) {
      EXPECT_EQ(log.Count(c.log), 1) << c.name << ": one touch, one swipe";
    }
    s.h.Step(30);  // past the double-tap window
  }
}

TEST(SwipeController, OnlySwipesUpAndSideways) {
  SwipeWorld s(1080, 1920);
  Vector2 from{540, 700};
  struct Case {
    Vector2 delta;
    bool jump;
  };
  for (Case c : {Case{{0, 300}, true}, Case{{0, -300}, false}, Case{{300, 0}, true}, Case{{-300, 0}, true}}) {
    s.ResetInput();
    s.h.PointerDown(from);
    s.h.Step();
    s.h.PointerMove(from + c.delta);
    s.h.Step();
    // Checked with the finger still down: the swipe acts during the drag, and the forced press
    // would run out if the test waited.
    EXPECT_EQ(s.JumpForced(), c.jump) << c.delta.x << "," << c.delta.y;
    s.h.PointerUp(from + c.delta);
    // Gives the forced press time to run out before the next case.
    s.h.Step(20);
  }
}

TEST(SwipeController, ADiagonalDragCanStillBecomeASwipeLater) {
  SwipeWorld s(1080, 1920);
  s.ResetInput();
  Vector2 from{540, 700};
  s.h.PointerDown(from);
  s.h.Step();
  // Both distances are past their thresholds, but neither direction outweighs the other, so the
  // touch stays undecided.
  s.h.PointerMove(from + Vector2{200, 200});
  s.h.Step();
  EXPECT_FLOAT_EQ(s.Move().x, 0.25f);  // nothing yet
  // Measured from the first touch, 500 up against 200 aside is clearly vertical, so the same touch
  // now climbs.
  s.h.PointerMove(from + Vector2{200, 500});
  s.h.Step();
  EXPECT_FLOAT_EQ(s.Move().y, 1);
  s.h.PointerUp(from + Vector2{200, 500});
  s.h.Step();
}

TEST(SwipeController, TapsSteerRelativeToTheHero) {
  SwipeWorld s(1080, 1920);
  Vector2 hero = s.HeroPixel();
  struct Case {
    Vector2 offset;
    Vector2 move;
  };
  // More than 50 pixels aside steers left or right at full speed, whatever the height, so (200,
  // 300) goes right. Within 50 pixels the tap climbs at 0.8 towards its side of the hero, up or
  // down.
  const Case cases[] = {
      {{-200, 0}, {-1, 0}},  {{200, 300}, {1, 0}},
      {{51, -400}, {1, 0}},  {{50, -400}, {0, -0.8f}},    // exactly 50 pixels aside counts as below
      {{0, 300}, {0, 0.8f}}, {{-30, 0}, {0.25f, 0.25f}},  // at the hero's height and close: nothing
  };
  for (const Case& c : cases) {
    s.ResetInput();
    LogCapture log;
    s.h.Tap(hero + c.offset);
    EXPECT_NEAR(s.Move().x, c.move.x, 1e-5f) << c.offset.x << "," << c.offset.y;
    EXPECT_NEAR(s.Move().y, c.move.y, 1e-5f) << c.offset.x << "," << c.offset.y;
    EXPECT_FALSE(s.JumpForced());
    EXPECT_FALSE(s.game->countDown) << "taps do not start the clock";
    // The touch is logged even when it steers nowhere, as in the last case.
    EXPECT_EQ(log.Count("点击屏幕"), 1);
    s.h.Step(30);  // no double tap
  }
}

TEST(SwipeController, ADoubleTapStops) {
  SwipeWorld s(1080, 1920);
  Vector2 far = s.HeroPixel() + Vector2{300, 0};
  // Climbing to begin with, so both the steering and the stop change the move visibly.
  s.input->Move({0, 1});
  s.h.PointerDown(far);
  s.h.Step();
  s.h.PointerUp(far);
  s.h.Step();
  EXPECT_FLOAT_EQ(s.Move().x, 1);  // the first tap steers right
  s.h.PointerDown(far);
  s.h.Step();
  // The second touch stops the hero as soon as it goes down, without waiting for the release.
  EXPECT_FLOAT_EQ(s.Move().x, 0);
  EXPECT_FLOAT_EQ(s.Move().y, 0);
  // The count starts over, so a third touch is a first one again.
  EXPECT_EQ(s.swipe->pressDown, 0);
  s.h.PointerUp(far);
  s.h.Step();

  // Two taps further apart than 0.25 s are two taps.
  s.h.Step(30);
  s.h.Tap(far);
  s.h.Step(30);
  // Set after the first tap, which has steered right. If the next press counted as a double tap,
  // this move would become zero.
  s.input->Move({0, 1});
  s.h.PointerDown(far);
  s.h.Step();
  // Read before the release, because lifting the finger here is a tap that steers right.
  EXPECT_FLOAT_EQ(s.Move().y, 1);
  s.h.PointerUp(far);
  s.h.Step();
}

TEST(SwipeController, ALongPressDoesNotCountTowardADoubleTap) {
  SwipeWorld s(1080, 1920);
  Vector2 far = s.HeroPixel() + Vector2{300, 0};
  s.h.PointerDown(far);
  // Holding for 0.3 s turns the touch into a long press.
  s.h.StepSeconds(0.3f);
  EXPECT_TRUE(s.swipe->usePress);
  s.h.PointerUp(far);
  s.h.Step();
  // Releasing a long press clears the count, which is what keeps the next touch from completing a
  // double tap.
  EXPECT_EQ(s.swipe->pressDown, 0);
  s.input->Move({0, 1});
  s.h.PointerDown(far);  // at once after the long press: a first touch again
  s.h.Step();
  // A double tap would have zeroed the move.
  EXPECT_FLOAT_EQ(s.Move().y, 1);
  EXPECT_EQ(s.swipe->pressDown, 1);
}

TEST(SwipeController, LockedControlsIgnoreTouchesButMarkDrags) {
  SwipeWorld s(1080, 1920);
  s.ResetInput();
  s.game->lockControll = true;
  Vector2 from{540, 700};
  // Unlocked, this swipe would climb and the tap after it would steer right, so the untouched
  // marker shows that both were ignored.
  s.h.Swipe(from, from + Vector2{0, 400}, 4);
  s.h.Tap(s.HeroPixel() + Vector2{300, 0});
  EXPECT_FLOAT_EQ(s.Move().x, 0.25f);
  EXPECT_FLOAT_EQ(s.Move().y, 0.25f);
  EXPECT_FALSE(s.game->countDown);

  s.h.PointerDown(from);
  s.h.Step();
  s.h.PointerMove(from + Vector2{0, 300});
  s.h.Step();
  // The drag flag is set even under the lock; it is read while the finger is still down.
  EXPECT_TRUE(s.swipe->fingerMoving);
}

TEST(SwipeController, KeysSteerAndStartTheClockLikeSwipes) {
  SwipeWorld s(1080, 1920);
  struct Case {
    KeyCode key;
    Vector2 move;
    bool jump;
    bool startsClock;
  };
  // Keys give a fixed 1 or -1, with no distance to scale by. Down presses no jump, as with swipes,
  // and Escape stops the hero without a jump or a clock start.
  const Case cases[] = {{KeyCode::UpArrow, {0, 1}, true, true},     {KeyCode::W, {0, 1}, true, true},
                        {KeyCode::DownArrow, {0, -1}, false, true}, {KeyCode::S, {0, -1}, false, true},
                        {KeyCode::LeftArrow, {-1, 0}, true, true},  {KeyCode::A, {-1, 0}, true, true},
                        {KeyCode::RightArrow, {1, 0}, true, true},  {KeyCode::D, {1, 0}, true, true},
                        {KeyCode::Escape, {0, 0}, false, false}};
  for (const Case& c : cases) {
    s.ResetInput();
    Input::InjectKey(c.key, true);
    s.h.Step();
    EXPECT_EQ(s.Move().x, c.move.x) << static_cast<int>(c.key);
    EXPECT_EQ(s.Move().y, c.move.y) << static_cast<int>(c.key);
    EXPECT_EQ(s.JumpForced(), c.jump) << static_cast<int>(c.key);
    EXPECT_EQ(s.game->countDown, c.startsClock) << static_cast<int>(c.key);
    // Released before the next case, so no two keys are held together.
    Input::InjectKey(c.key, false);
    s.h.Step();
  }
}

TEST(SwipeController, EveryKeyObeysTheLock) {
  SwipeWorld s(1080, 1920);
  s.game->lockControll = true;
  for (KeyCode key : {KeyCode::Escape, KeyCode::UpArrow, KeyCode::S, KeyCode::LeftArrow, KeyCode::D}) {
    // The marker differs from all the moves these keys can set, including Escape's zero.
    s.ResetInput();
    s.h.PressKey(key);
    EXPECT_EQ(s.Move().x, 0.25f) << static_cast<int>(key);
    EXPECT_EQ(s.Move().y, 0.25f) << static_cast<int>(key);
    EXPECT_FALSE(s.JumpForced()) << static_cast<int>(key);
    EXPECT_FALSE(s.game->countDown) << "a locked key starts no clock";
  }
  s.game->lockControll = false;
  // Repeating a key from the list shows that the lock alone held it back.
  s.h.PressKey(KeyCode::UpArrow);
  EXPECT_TRUE(s.game->countDown) << "the same key counts once the lock is off";
}

}  // namespace
