/*
 * Feeds hand-made SDL events to SdlInputMapper and checks what Input reports once a new frame has
 * begun. The helpers build mouse, key and finger events; NextFrame then makes the collected events
 * the current state, so a test sends events, calls NextFrame and reads. Input's state is shared by
 * the whole process, so the fixture clears it before and after each test.
 */
#include "engine/input/Input.h"
#include "engine/input/SdlInputMapper.h"

#include <gtest/gtest.h>

using namespace spire;

namespace {

class InputMapping : public ::testing::Test {
 protected:
  // Both calls are needed: Reset leaves key bindings in place, as the last test shows, so they
  // would otherwise carry over from one test to the next.
  void SetUp() override {
    Input::Reset();
    Input::ClearBindings();
    // A 540 × 960 window on a high-DPI screen: twice as many pixels.
    mapper_.SetSizes(540, 960, 1080, 1920);
  }
  void TearDown() override {
    Input::Reset();
    Input::ClearBindings();
  }
  // SDL_Event is a union, so the member filled in has to match the type: motion for moves, button
  // for presses and releases. Positions are in window units from the top left. Passing
  // SDL_TOUCH_MOUSEID as which marks the event as SDL's copy of a touch.
  void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.which = which;
    }
    mapper_.Handle(e);
  }
  // SDL sets repeat on the extra key-down events it sends while a key is held.
  void Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    mapper_.Handle(e);
  }
  // Finger positions are fractions of the window from 0 to 1, measured from the top left, unlike
  // the window units of Mouse.
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    mapper_.Handle(e);
  }
  static void NextFrame() { Input::BeginFrame(); }

  SdlInputMapper mapper_;
};

TEST_F(InputMapping, MouseActsAsOneTouchInPixelsFromTheBottomLeft) {
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
  NextFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // Window units are doubled to pixels, then y is flipped: 100 becomes 200, and 1920 - 200 is
  // 1720.
  EXPECT_EQ(Input::MousePosition(), Vector2(200, 1720));
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

  Mouse(SDL_MOUSEMOTION, 110, 90);
  NextFrame();
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The new position is (220, 1740), since 1920 - 2 * 90 is 1740. Moving up lowers y in SDL but
  // raises it here, so both deltas are +20.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, 20));

  Mouse(SDL_MOUSEBUTTONUP, 110, 90);
  NextFrame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // An ended touch is listed for one frame, so that its phase can be read, and is then dropped.
  NextFrame();
  EXPECT_EQ(Input::TouchCount(), 0);

  // Moving without the button moves the pointer only.
  Mouse(SDL_MOUSEMOTION, 0, 960);
  NextFrame();
  EXPECT_EQ(Input::MousePosition(), Vector2(0, 0));
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputMapping, TouchesAreNumberedAndTheFirstDrivesThePointer) {
  // In pixels this is x = 0.25 * 1080 = 270 and y = 1920 - 0.75 * 1920 = 480. SDL's ids can be any
  // number; Input numbers the fingers from 0 in the order they land.
  Finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f);
  Finger(SDL_FINGERDOWN, 99, 0.5f, 0.5f);
  // If this were taken as a real click, it would move the pointer to (20, 1900).
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);  // SDL's mouse copy of a touch
  NextFrame();
  EXPECT_TRUE(Input::TouchSupported());
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(270, 480));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::MousePosition(), Vector2(270, 480));  // not the copy's position

  // Lifting the finger that drives the pointer releases the mouse button, even though the other
  // finger is still down.
  Finger(SDL_FINGERUP, 77, 0.25f, 0.75f);
  Finger(SDL_FINGERMOTION, 99, 0.6f, 0.5f);
  NextFrame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
  Finger(SDL_FINGERDOWN, 55, 0.1f, 0.1f);  // the freed number 0 is used again
  NextFrame();
  ASSERT_EQ(Input::TouchCount(), 2);
  // GetTouch takes a place in the list, not a finger number. The finger that stayed down is now
  // first, and the newcomer in second place has number 0.
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
  Finger(SDL_FINGERMOTION, 12345, 0.1f, 0.1f);  // a finger never seen going down
  NextFrame();
  EXPECT_EQ(Input::TouchCount(), 2);
}

TEST_F(InputMapping, KeysMapAndRepeatsAreIgnored) {
  struct Case {
    SDL_Keycode sdl;
    KeyCode key;
  };
  // Two SDL keys lead to Escape, as SDLK_AC_BACK is what Android's back button sends. F13 stands
  // for keys without a counterpart, which give None.
  const Case cases[] = {{SDLK_a, KeyCode::A},
                        {SDLK_z, KeyCode::Z},
                        {SDLK_0, KeyCode::Alpha0},
                        {SDLK_9, KeyCode::Alpha9},
                        {SDLK_SPACE, KeyCode::Space},
                        {SDLK_ESCAPE, KeyCode::Escape},
                        {SDLK_AC_BACK, KeyCode::Escape},
                        {SDLK_UP, KeyCode::UpArrow},
                        {SDLK_LEFT, KeyCode::LeftArrow},
                        {SDLK_F11, KeyCode::F11},
                        {SDLK_RSHIFT, KeyCode::RightShift},
                        {SDLK_F13, KeyCode::None}};
  for (const Case& c : cases) EXPECT_EQ(SdlInputMapper::MapKey(c.sdl), c.key) << SDL_GetKeyName(c.sdl);

  Key(SDL_KEYDOWN, SDLK_w);
  NextFrame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
  EXPECT_TRUE(Input::AnyKeyDown());
  Key(SDL_KEYDOWN, SDLK_w, true);
  NextFrame();
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
  Key(SDL_KEYUP, SDLK_w);
  NextFrame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
  EXPECT_FALSE(Input::GetKey(KeyCode::W));

  // A tap between two frames still shows for one frame.
  Key(SDL_KEYDOWN, SDLK_SPACE);
  // Both events arrive before the frame. Applying them together would lose the tap, so the release
  // is held back and shows in the frame after the press.
  Key(SDL_KEYUP, SDLK_SPACE);
  NextFrame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  NextFrame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
}

TEST_F(InputMapping, FocusLossReleasesEverythingHeld) {
  Key(SDL_KEYDOWN, SDLK_LEFT);
  Mouse(SDL_MOUSEBUTTONDOWN, 50, 50);
  NextFrame();
  // The held touch ends as Canceled and not Ended, which lets game code tell a lost focus from a
  // finger that was lifted.
  mapper_.ReleaseAll();
  NextFrame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputMapping, VirtualButtonsAndAxesTakeControlsAndKeyBindings) {
  Input::BindKey(KeyCode::Space, "Jump");
  Input::BindAxisKeys("Horizontal", KeyCode::A, KeyCode::D);

  Input::SetButton("Fire", true);  // an on-screen control
  Input::SetAxis("Vertical", 2.0f);
  NextFrame();
  EXPECT_TRUE(Input::GetButtonDown("Fire"));
  // Values set from outside are limited, so 2.0 reads as 1.
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Unknown"), 0);
  EXPECT_FALSE(Input::GetButton("Unknown"));

  Key(SDL_KEYDOWN, SDLK_SPACE);
  Key(SDL_KEYDOWN, SDLK_d);
  NextFrame();
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  EXPECT_TRUE(Input::GetButton("Fire"));  // a key bound elsewhere does not release it
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
  // Keys and stick are added: 1 from D and -0.5 from the stick give 0.5. The value shows at once,
  // without a new frame.
  Input::SetAxis("Horizontal", -0.5f);  // a stick pushed the other way as well
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);
  // With A and D both held the keys cancel out to 0, which leaves the stick's -0.5.
  Key(SDL_KEYDOWN, SDLK_a);
  NextFrame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.5f);
  Key(SDL_KEYUP, SDLK_SPACE);
  NextFrame();
  EXPECT_TRUE(Input::GetButtonUp("Jump"));

  // Bindings outlast a reset of the input state.
  Input::Reset();
  Key(SDL_KEYDOWN, SDLK_SPACE);
  NextFrame();
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
}

}  // namespace
