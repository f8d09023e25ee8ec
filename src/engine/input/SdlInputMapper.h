#pragma once
// Turns SDL events into Input state for a window host: the left mouse button acts as one
// touch (finger 0) and as the pointer; real touches become touches (the first finger also
// drives the pointer); keys map to KeyCode. Positions become pixels of the drawable with the
// origin at the bottom left, so high-DPI windows report framebuffer pixels.
//
// Look axes: "Mouse X" and "Mouse Y" carry the mouse's motion while the right button is held
// (kMouseLookScale per pixel, up positive) plus a game controller's right stick, published once
// per frame by PublishLookAxes after the frame's events. Game controllers: GamepadMapper.h.

#include "engine/core/Vector.h"
#include "engine/input/GamepadMapper.h"
#include "engine/input/Input.h"

#include <SDL.h>

#include <map>
#include <set>

namespace spire {

class SdlInputMapper {
 public:
  // The window's size in screen points and its drawable size in pixels.
  void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
  // Feeds one event into Input; true when it was an input event.
  bool Handle(const SDL_Event& event);
  // Lets go of everything held (the window lost focus and will not see the releases).
  void ReleaseAll();
  // Writes this frame's look axes and starts the next frame's mouse motion at zero.
  void PublishLookAxes();
  GamepadMapper& Gamepads() { return pads_; }

  static constexpr float kMouseLookScale = 0.1f;  // axis units per pixel of mouse motion

  static KeyCode MapKey(SDL_Keycode key);          // KeyCode::None for keys the game does not know
  Vector2 WindowToPixels(float x, float y) const;  // window points (y down) → pixels (y up)
  Vector2 TouchToPixels(float x, float y) const;   // normalised touch coordinates → pixels

 private:
  int FingerId(SDL_FingerID finger, bool allocate);

  GamepadMapper pads_;

  float scaleX_ = 1, scaleY_ = 1;
  int drawableWidth_ = 1, drawableHeight_ = 1;
  bool mouseDown_ = false;
  bool lookDown_ = false;  // right mouse button
  Vector2 lookMotion_;     // pixels this frame, y up
  Vector2 lastPointer_;
  std::map<SDL_FingerID, int> fingers_;
  std::set<KeyCode> heldKeys_;
};

}  // namespace spire
