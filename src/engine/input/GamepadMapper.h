#pragma once
// Game controllers through SDL's game-controller API, turned into the keys and named buttons
// a keyboard player would use, so every screen and the run need no controller code of their own:
//   d-pad and left stick  arrow keys (the stick presses one arrow at a time, the strongest
//                         direction past kStickPress of its travel; it lets go below
//                         kStickRelease, or when another direction is pushed harder)
//   A (south)             Space (a jump where the hero points) and Return (confirm in menus)
//   B (east)              Escape (stop in a run, back in menus)
//   Start                 the named button "Pause" (and P on the keyboard, bound by the game)
//   right stick           the look axes (SdlInputMapper adds them to the mouse look)
// Controllers are opened when they appear and closed when they go, at any time (hot-plug);
// a controller that goes lets go of everything it held.

#include "engine/core/Vector.h"
#include "engine/input/Input.h"

#include <SDL.h>

#include <map>
#include <set>

namespace spire {

class GamepadMapper {
 public:
  ~GamepadMapper();

  // Feeds one controller event into Input; false for events of other kinds.
  bool Handle(const SDL_Event& event);
  void ReleaseAll();
  // Closes every controller without touching Input (before SDL's controller subsystem quits).
  void CloseAll();
  int OpenCount() const { return static_cast<int>(open_.size()); }
  Vector2 LookStick() const { return look_; }  // right stick, -1..1, y up

  static constexpr float kStickPress = 0.5f;     // of the left stick's travel
  static constexpr float kStickRelease = 0.3f;   // hysteresis: below this the arrow lets go
  static constexpr float kLookDeadZone = 0.15f;  // of the right stick's travel
  static constexpr const char* kPauseButton = "Pause";

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    float leftX = 0, leftY = 0;        // -1..1, y down as SDL reports it
    KeyCode stickKey = KeyCode::None;  // the arrow the stick holds
    std::set<int> heldButtons;         // SDL_GameControllerButton values
  };
  void Open(int deviceIndex);
  void Close(SDL_JoystickID id);
  void Press(KeyCode key, bool down);
  void Button(Pad& pad, int button, bool down);
  void Stick(Pad& pad);

  std::map<SDL_JoystickID, Pad> open_;
  std::map<KeyCode, int> keyHolds_;  // a key stays down while any source holds it
  int pauseHolds_ = 0;
  Vector2 look_;
};

}  // namespace spire
