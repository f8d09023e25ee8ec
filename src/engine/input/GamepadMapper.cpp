/*
 * Turns SDL game-controller events into key, button and look-axis state. Handle finds the pad by
 * its SDL instance id and passes buttons to Button and left-stick axes to Stick. Both go through
 * Press, which counts holds per key across all pads, so Input hears only the first press and the
 * last release. The right stick bypasses keys and is kept in look_, which all pads share.
 */
#include "engine/input/GamepadMapper.h"

#include "engine/core/Log.h"

#include <cmath>

namespace spire {
namespace {

// Sint16 is lopsided: -32768 / 32767 falls just below -1, so the low end is clamped; 32767 gives
// exactly 1.
float AxisValue(Sint16 raw) { return std::max(-1.0f, static_cast<float>(raw) / 32767.0f); }

// None means the button is not on the d-pad, and Button then goes on to its own switch.
KeyCode DpadKey(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return KeyCode::UpArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return KeyCode::DownArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return KeyCode::LeftArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return KeyCode::RightArrow;
    default:
      return KeyCode::None;
  }
}

}  // namespace

GamepadMapper::~GamepadMapper() { CloseAll(); }

void GamepadMapper::CloseAll() {
  // The hold counts are dropped with the pads and no release is sent, so Input keeps whatever was
  // down.
  for (auto& [id, pad] : open_) SDL_GameControllerClose(pad.controller);
  open_.clear();
  keyHolds_.clear();
  pauseHolds_ = 0;
  look_ = {};
}

void GamepadMapper::Open(int deviceIndex) {
  SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  // A negative id is SDL's error result; an id already in open_ is a repeated notice and must not
  // open the pad twice.
  if (id < 0 || open_.count(id)) return;
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) {
    Log::Warning("controller: cannot open device {}: {}", deviceIndex, SDL_GetError());
    return;
  }
  open_[id].controller = c;
  const char* name = SDL_GameControllerName(c);
  Log::Info("controller: {} connected", name ? name : "?");
}

void GamepadMapper::Close(SDL_JoystickID id) {
  auto it = open_.find(id);
  if (it == open_.end()) return;
  Pad& pad = it->second;
  // Button erases from heldButtons, so the loop walks a copy. Releases must come before
  // open_.erase, which destroys the pad.
  for (int b : std::set<int>(pad.heldButtons)) Button(pad, b, false);
  if (pad.stickKey != KeyCode::None) Press(pad.stickKey, false);
  SDL_GameControllerClose(pad.controller);
  open_.erase(it);
  if (open_.empty()) look_ = {};
  Log::Info("controller: disconnected");
}

// With d-pad up and stick up both held the count is 2; letting one go leaves 1 and sends nothing.
// A release at 0 is ignored, so the count never turns negative.
void GamepadMapper::Press(KeyCode key, bool down) {
  int& holds = keyHolds_[key];
  if (down && holds++ == 0) Input::InjectKey(key, true);
  if (!down && holds > 0 && --holds == 0) Input::InjectKey(key, false);
}

void GamepadMapper::Button(Pad& pad, int button, bool down) {
  // Repeats of the present state stop here, which keeps the hold counts and pauseHolds_ balanced:
  // each counted press gets one release.
  if (down == (pad.heldButtons.count(button) > 0)) return;
  if (down)
    pad.heldButtons.insert(button);
  else
    pad.heldButtons.erase(button);
  if (KeyCode arrow = DpadKey(button); arrow != KeyCode::None) {
    Press(arrow, down);
    return;
  }
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      Press(KeyCode::Space, down);
      Press(KeyCode::Return, down);
      break;
    case SDL_CONTROLLER_BUTTON_B:
      Press(KeyCode::Escape, down);
      break;
    case SDL_CONTROLLER_BUTTON_START:
      pauseHolds_ += down ? 1 : -1;
      Input::SetButton(kPauseButton, pauseHolds_ > 0);
      break;
    default:
      break;
  }
}

// One arrow at a time, like a thumb on the arrow keys: the strongest direction past kStickPress
// presses its arrow.
void GamepadMapper::Stick(Pad& pad) {
  // How far the stick leans towards an arrow, negative when it leans away. Up is -leftY because
  // SDL's y grows downwards.
  auto along = [&](KeyCode k) {
    switch (k) {
      case KeyCode::UpArrow:
        return -pad.leftY;
      case KeyCode::DownArrow:
        return pad.leftY;
      case KeyCode::LeftArrow:
        return -pad.leftX;
      case KeyCode::RightArrow:
        return pad.leftX;
      default:
        return 0.0f;
    }
  };
  // The comparison is strict, so on an exact tie the earlier arrow in the list wins.
  KeyCode want = KeyCode::None;
  float wantAlong = 0;
  for (KeyCode k : {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow})
    if (along(k) >= kStickPress && along(k) > wantAlong) {
      want = k;
      wantAlong = along(k);
    }
  // The held arrow stays until its axis falls below the release line or another one is
  // pushed harder past the press line.
  if (pad.stickKey != KeyCode::None && along(pad.stickKey) >= kStickRelease &&
      (want == KeyCode::None || wantAlong <= along(pad.stickKey)))
    return;
  // With Right held, leftX 0.35 and leftY 0 keep it, while leftX 0.4 and leftY 0.55 switch to
  // Down. The old arrow is released before the new one is pressed.
  if (want == pad.stickKey) return;
  if (pad.stickKey != KeyCode::None) Press(pad.stickKey, false);
  pad.stickKey = want;
  if (want != KeyCode::None) Press(want, true);
}

bool GamepadMapper::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device `which` is a device index; in the other controller events it is the
      // instance id that keys open_.
      Open(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      Close(e.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      auto it = open_.find(e.cbutton.which);
      if (it != open_.end()) Button(it->second, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      auto it = open_.find(e.caxis.which);
      if (it == open_.end()) return true;
      Pad& pad = it->second;
      float v = AxisValue(e.caxis.value);
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
          pad.leftX = v;
          Stick(pad);
          break;
        case SDL_CONTROLLER_AXIS_LEFTY:
          pad.leftY = v;
          Stick(pad);
          break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
          look_.x = std::fabs(v) < kLookDeadZone ? 0 : v;
          break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
          // Negated so that up is positive, unlike the stored leftY.
          look_.y = std::fabs(v) < kLookDeadZone ? 0 : -v;
          break;
        default:
          break;
      }
      return true;
    }
    default:
      return false;
  }
}

void GamepadMapper::ReleaseAll() {
  for (auto& [id, pad] : open_) {
    // Emptying heldButtons also means that the real release arriving later is ignored by Button.
    // The pads stay open.
    for (int b : std::set<int>(pad.heldButtons)) Button(pad, b, false);
    if (pad.stickKey != KeyCode::None) Press(pad.stickKey, false);
    pad.stickKey = KeyCode::None;
    pad.leftX = pad.leftY = 0;
  }
  look_ = {};
}

}  // namespace spire
