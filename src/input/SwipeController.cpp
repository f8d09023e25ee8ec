/*
 * Translates pointer events and keys into a Move value and forced jump presses on the input
 * manager, which is reached through the game manager on each use. A touch runs from
 * InputButtonDown, which arms the swipe and long-press tests, through InputButtonStay, which
 * accepts at most one swipe, to InputButtonUp, which handles a touch without drags as a tap.
 * Update runs beside this, refreshing the long-press flag and reading the keys. Swipes and
 * steering keys also set the game's countDown flag; taps do not.
 */
#include "input/SwipeController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/GamepadMapper.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/FocusNavigator.h"
#include "input/InputManager.h"
#include "run/GameManager.h"
#include "ui/ingame/UIGamePause.h"
#include "ui/ingame/UIGamePlay.h"

#include <algorithm>
#include <cmath>

using namespace spire;
using Tolmar::ThirdPersonSystem::InputManager;

namespace {

// A missing game manager counts as locked, so callers that pass this test had one.
bool ControlsLocked() {
  GameManager* game = GameManager::Find();
  return !game || game->lockControll;
}

InputManager* HeroInput() {
  GameManager* game = GameManager::Find();
  return game ? game->inputManager.Get() : nullptr;
}

void SetMove(Vector2 move) {
  if (InputManager* input = HeroInput()) input->Move(move);
}

// A jump press held for two physics steps (how the climbing abilities see a swipe).
void ForceJump() {
  if (InputManager* input = HeroInput()) input->jumpButton().SetButtonState(true, false, true);
}

void StartCountDown() {
  if (GameManager* game = GameManager::Find()) game->countDown = true;
}

void SteerByKey(Vector2 move, bool jump) {
  StartCountDown();
  SetMove(move);
  if (jump) ForceJump();
}

}  // namespace

void SwipeController::Start() {
  Log::Info("Screen:{}x{}", Screen::Width(), Screen::Height());
  // An eighth of the screen, at most 120 pixels: a width of 720 gives 90, while 1920 would give
  // 240 and is cut to 120.
  minSwipeDistX = std::min(Screen::Width() * 0.125f, 120.0f);
  minSwipeDistY = std::min(Screen::Height() * 0.125f, 120.0f);
}

void SwipeController::Update() {
  // Refreshed once a frame; InputButtonUp reads the value left by the latest Update.
  usePress = checkPress && (Time::CurrentTime() - timeStartPress >= kLongPressSeconds);

  // Keys are a full control on the desktop: they obey the lock like touches, and a steering key
  // starts the clock like a swipe (a keyboard player must not climb with the sea standing still).
  if (Input::GetKeyDown(KeyCode::P) || Input::GetButtonDown(GamepadMapper::kPauseButton)) TogglePause();
  // The pause key is tested before this return, because a paused game has time scale 0 and could
  // not be resumed by key otherwise.
  if (ControlsLocked() || !HeroInput() || Time::TimeScale() == 0) return;
  // The arrows steer the hero now, not a focus between the screen's buttons.
  FocusNavigator::SuspendThisFrame(World::Current());
  // One branch runs per frame, so of several keys pressed together the first in this chain wins.
  if (Input::GetKeyDown(KeyCode::Escape)) {
    SetMove({0, 0});
  } else if (Input::GetKeyDown(KeyCode::UpArrow) || Input::GetKeyDown(KeyCode::W)) {
    SteerByKey({0, 1}, true);
  } else if (Input::GetKeyDown(KeyCode::DownArrow) || Input::GetKeyDown(KeyCode::S)) {
    SteerByKey({0, -1}, false);
  } else if (Input::GetKeyDown(KeyCode::LeftArrow) || Input::GetKeyDown(KeyCode::A)) {
    SteerByKey({-1, 0}, true);
  } else if (Input::GetKeyDown(KeyCode::RightArrow) || Input::GetKeyDown(KeyCode::D)) {
    SteerByKey({1, 0}, true);
  } else if (Input::GetKeyDown(KeyCode::Space)) {
    // A jump where the hero already points (a controller's A button).
    StartCountDown();
    ForceJump();
  }
}

void SwipeController::TogglePause() {
  GameManager* game = GameManager::Find();
  // After the game is over the key does nothing.
  if (!game || game->gameOver) return;
  // With the run's screens up, the key works like the HUD's pause button and the pause screen's
  // resume, so the player sees why the game stopped.
  if (UIGamePause* pause = UIGamePause::Find(); pause && pause->gameObject()->ActiveInHierarchy()) {
    pause->OnClick_Resume();
    return;
  }
  UIGamePlay* hud = UIGamePlay::Find();
  if (hud && hud->gameObject()->ActiveInHierarchy() && !game->lockControll && Time::TimeScale() > 0) {
    hud->OnClick_Pause();
    return;
  }
  // Without those screens the key resumes only a pause it recorded itself, and only while time
  // still stands still.
  if (pausedByKey_ && Time::TimeScale() == 0) {
    pausedByKey_ = false;
    game->ResumeGame();
  } else if (!game->lockControll && Time::TimeScale() > 0) {
    pausedByKey_ = true;
    game->PauseGame();
  }
}

void SwipeController::InputButtonDown() {
  if (ControlsLocked()) return;
  pressDown += 1;
  float now = Time::CurrentTime();
  // The second touch-down of a pair zeroes Move if it comes within 0.25 s, and the counter
  // restarts either way. Touches at 1.00 and 1.20 s qualify; at 1.00 and 1.40 s they do not, and a
  // third touch begins a new pair.
  if (pressDown > 1) {
    if (now - oldTimeTap <= kDoubleTapSeconds && HeroInput() && !ControlsLocked()) SetMove({0, 0});
    pressDown = 0;
  } else {
    oldTimeTap = now;
  }
  startPos = Input::MousePosition();
  firstSwipe = true;
  checkPress = true;
  timeStartPress = now;
  fingerMoving = false;
}

void SwipeController::InputButtonStay() {
  // Set before the lock test, so a touch that was dragged is not taken for a tap on release.
  fingerMoving = true;
  if (ControlsLocked() || !firstSwipe) return;
  Vector2 pointer = Input::MousePosition();
  float dx = std::fabs(pointer.x - startPos.x);
  float dy = std::fabs(pointer.y - startPos.y);
  // The axis with the larger travel decides the direction; the smaller one is ignored.
  if (dx > dy) {
    // Too short a drag ends the long-press test but leaves firstSwipe set, so a later drag event
    // can still complete the swipe.
    if (!CanSwipeHorizontal(dx)) {
      checkPress = false;
      return;
    }
    float d = pointer.x - startPos.x;
    if (d > 0) Log::Info("向右滑动");
    if (d < 0) Log::Info("向左滑动");
    if (d != 0 && HeroInput() && !ControlsLocked()) {
      StartCountDown();
      // The travel has just passed the threshold, so the size is above 1 and not clamped: 130
      // pixels against 120 gives about 1.08. Vertical swipes use exactly 1 or -1.
      SetMove({d / minSwipeDistX, 0});
      ForceJump();
    }
  } else if (dx < dy) {
    if (!CanSwipeVertical(dy)) {
      checkPress = false;
      return;
    }
    float d = pointer.y - startPos.y;
    if (d > 0) {
      Log::Info("往上攀爬");
      if (HeroInput() && !ControlsLocked()) {
        StartCountDown();
        SetMove({0, 1});
        ForceJump();
      }
    } else if (d < 0) {
      Log::Info("往下攀爬");
      if (HeroInput() && !ControlsLocked()) {
        StartCountDown();
        SetMove({0, -1});
      }
    }
  } else {
    // Equal travel both ways says nothing about the direction; a later drag event decides.
    return;
  }
  // Further drags of this touch are ignored until the next touch-down, and the swipe does not
  // count towards a double tap.
  firstSwipe = false;
  pressDown = 0;
  checkPress = false;
}

void SwipeController::InputButtonUp() {
  if (ControlsLocked()) return;
  firstSwipe = false;
  checkPress = false;
  // A long hold cannot serve as the first half of a double tap.
  if (usePress) pressDown = 0;

  if (!fingerMoving) {
    Vector2 pointer = Input::MousePosition();
    Vector2 hero = pointer;  // without a hero or camera a tap steers nowhere
    GameManager* game = GameManager::Find();
    GameObject* heroObject = game ? game->myHeroNow.Get() : nullptr;
    if (Camera* camera = Camera::Main(); camera && heroObject) {
      Vector3 screen = camera->WorldToScreenPoint(heroObject->transform()->Position());
      hero = {screen.x, screen.y};
    }
    // Sideways distance is tested first, so a tap 60 pixels right and 200 above gives (1, 0),
    // while 30 right and 200 above gives (0, 0.8). No jump is forced for a tap.
    if (std::fabs(pointer.x - hero.x) > kTapSidePixels) {
      SetMove({pointer.x < hero.x ? -1.0f : 1.0f, 0});
    } else if (pointer.y < hero.y) {
      SetMove({0, -0.8f});
    } else if (pointer.y > hero.y) {
      SetMove({0, 0.8f});
    }
    Log::Info("点击屏幕");
    Log::Debug("tap at ({:.0f}, {:.0f}), hero at ({:.0f}, {:.0f})", pointer.x, pointer.y, hero.x, hero.y);
  }
  fingerMoving = false;
}

// These bits must cover the cases handled in OnPointerEvent.
std::uint32_t SwipeController::PointerEventMask() const {
  return PointerEventBit(PointerEventType::Down) | PointerEventBit(PointerEventType::Drag) |
         PointerEventBit(PointerEventType::Up);
}

void SwipeController::OnPointerEvent(PointerEventType type, PointerEventData&) {
  switch (type) {
    case PointerEventType::Down:
      InputButtonDown();
      break;
    case PointerEventType::Drag:
      InputButtonStay();
      break;
    case PointerEventType::Up:
      InputButtonUp();
      break;
    default:
      break;
  }
}

// The touch state is visited along with the thresholds, but pausedByKey_ is not.
void SwipeController::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("startPos", startPos);
  v.Field("minSwipeDistY", minSwipeDistY);
  v.Field("minSwipeDistX", minSwipeDistX);
  v.Field("firstSwipe", firstSwipe);
  v.Field("pressDown", pressDown);
  v.Field("oldTimeTap", oldTimeTap);
  v.Field("timeStartPress", timeStartPress);
  v.Field("checkPress", checkPress);
  v.Field("usePress", usePress);
  v.Field("fingerMoving", fingerMoving);
}

// The handlers are registered under string names, which do not follow a rename of the C++ methods.
void SwipeController::Register() {
  TypeRegistry::Register<SwipeController, Component>("SwipeController")
      .Method("InputButtonDown", &SwipeController::InputButtonDown)
      .Method("InputButtonStay", &SwipeController::InputButtonStay)
      .Method("InputButtonUp", &SwipeController::InputButtonUp);
}
