// A game controller plays the game: SDL's virtual joystick stands in for a real pad, its events
// go through the window host's input mapper, and the pad alone finds the home screen's Play
// button, starts the run and makes the hero climb. Also hot-plugging and the pause button.

#include "RunStart.h"
#include "ScenarioHarness.h"

#include "data/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/SdlInputMapper.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/RectTransform.h"
#include "run/GameManager.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

using namespace spire;
using spire::testing::ScenarioHarness;

namespace {

class GamepadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    Attach();
  }
  void TearDown() override {
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    Pump();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  void Attach() {
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index_, 0) << SDL_GetError();
    Pump();  // the added event opens it
    pad_ = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index_));
    ASSERT_NE(pad_, nullptr);
  }
  void Detach() {
    SDL_JoystickDetachVirtual(index_);
    index_ = -1;
    pad_ = nullptr;
    Pump();
  }
  // The window host's event loop, without a window.
  void Pump() {
    SDL_JoystickUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) mapper_.Handle(e);
  }
  // One frame of the harness with the pad's events of that frame.
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      Pump();
      h_.Step(1);
    }
  }
  void Tap(SDL_GameControllerButton button) {
    SDL_JoystickSetVirtualButton(pad_, button, 1);
    Frame(2);
    SDL_JoystickSetVirtualButton(pad_, button, 0);
    Frame(2);
  }
  void Stick(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_JoystickSetVirtualAxis(pad_, axis, value);
    Frame(1);
  }
  std::string FocusedName() {
    Button* b = FocusNavigator::Of(&h_.world())->Focused();
    return b ? b->gameObject()->Name() : "";
  }
  // The d-pad toward the button named `name`, as a player steers the focus across the screen
  // (the screens may put other buttons in between).
  bool FocusByDpad(const std::string& name) {
    auto center = [](Button* b) {
      auto* rt = b->gameObject()->GetComponent<RectTransform>();
      Rect r = rt->GetRect();
      return rt->LocalToScreenPoint(r.Center());
    };
    for (int i = 0; i < 16 && FocusedName() != name; ++i) {
      Button* focused = FocusNavigator::Of(&h_.world())->Focused();
      Button* target = nullptr;
      for (Button* b : FocusNavigator::Of(&h_.world())->Candidates())
        if (b->gameObject()->Name() == name) target = b;
      if (!target) return false;
      if (!focused) {
        Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // shows the focus
        continue;
      }
      Vector2 d = center(target) - center(focused);
      bool vertical = std::fabs(d.y) >= std::fabs(d.x) || i % 3 == 2;  // now and then the other axis
      Tap(vertical ? (d.y < 0 ? SDL_CONTROLLER_BUTTON_DPAD_DOWN : SDL_CONTROLLER_BUTTON_DPAD_UP)
                   : (d.x < 0 ? SDL_CONTROLLER_BUTTON_DPAD_LEFT : SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
    }
    return FocusedName() == name;
  }
  bool WaitFor(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) Frame(1);
    return done();
  }

  ScenarioHarness h_;
  SdlInputMapper mapper_;
  int index_ = -1;
  SDL_Joystick* pad_ = nullptr;
};

TEST_F(GamepadTest, DrivesTheHomeScreenIntoARunAndClimbs) {
  ASSERT_EQ(mapper_.Gamepads().OpenCount(), 1);
  PlayerPrefs::SetInt("tutorialCompleted", 1);  // no first-start prompt over the home screen
  ASSERT_TRUE(h_.LoadScene("Home"));
  Frame(60);

  ASSERT_TRUE(FocusByDpad("StartButton")) << "focused: " << FocusedName();  // Play
  Tap(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(WaitFor([] { return GameManager::Find() && !GameManager::Find()->IsBuilding(); }, 60));

  // The pre-start screen's button (on level 1 the tutorial's start step), then the hero walks in
  // and the controls unlock.
  ASSERT_TRUE(WaitFor([&] { return FocusByDpad("StartButton"); }, 10)) << "focused: " << FocusedName();
  Tap(SDL_CONTROLLER_BUTTON_A);
  GameManager* gm = GameManager::Find();
  ASSERT_TRUE(WaitFor([&] { return !gm->lockControll; }, 20));
  Frame(120);  // the forced start jumps settle
  EXPECT_EQ(FocusNavigator::Of(&h_.world())->Focused(), nullptr) << "the arrows steer the hero in a run";

  Transform* hero = gm->myHeroNow->transform();
  const float startY = hero->Position().y;
  for (int i = 0; i < 6; ++i) {
    Stick(SDL_CONTROLLER_AXIS_LEFTY, -32767);  // stick up: climb
    Frame(30);
    Stick(SDL_CONTROLLER_AXIS_LEFTY, 0);
    Frame(30);
  }
  EXPECT_TRUE(gm->countDown) << "the first steer starts the clock";
  EXPECT_GT(hero->Position().y, startY + 1.0f);
}

TEST_F(GamepadTest, StartPausesAndResumesARun) {
  GameObject* hero = spire::testing::StartRun(h_, EGameMode::Levels, 1);
  ASSERT_NE(hero, nullptr);
  GameManager* gm = GameManager::Find();
  gm->StartGame();
  ASSERT_TRUE(WaitFor([&] { return !gm->lockControll; }, 20));
  Tap(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(Time::TimeScale(), 0);
  Frame(30);
  EXPECT_EQ(Time::TimeScale(), 0) << "a paused run stays paused";
  Tap(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(Time::TimeScale(), 1);
}

TEST_F(GamepadTest, UnplugLetsGoAndReplugWorks) {
  SDL_JoystickSetVirtualButton(pad_, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
  Frame(1);
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));
  Detach();
  h_.Step(1);
  EXPECT_FALSE(Input::GetKey(KeyCode::LeftArrow)) << "a pad that goes lets go of what it held";
  EXPECT_EQ(mapper_.Gamepads().OpenCount(), 0);

  Attach();
  EXPECT_EQ(mapper_.Gamepads().OpenCount(), 1);
  SDL_JoystickSetVirtualButton(pad_, SDL_CONTROLLER_BUTTON_B, 1);
  Frame(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

// The stick presses one arrow at a time and lets go only below the release threshold.
TEST_F(GamepadTest, StickActsAsOneArrowWithHysteresis) {
  struct Step {
    Sint16 x, y;
    KeyCode held;
  } steps[] = {
      {0, -10000, KeyCode::None},            // under the press threshold
      {0, -20000, KeyCode::UpArrow},         // past it
      {0, -12000, KeyCode::UpArrow},         // between release and press: still held
      {25000, -12000, KeyCode::RightArrow},  // the stronger axis takes over
      {5000, 0, KeyCode::None},              // back to the middle
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(::testing::Message() << s.x << "," << s.y);
    SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX, s.x);
    SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY, s.y);
    Frame(1);
    for (KeyCode k : {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow})
      EXPECT_EQ(Input::GetKey(k), k == s.held) << static_cast<int>(k);
  }
}

}  // namespace
