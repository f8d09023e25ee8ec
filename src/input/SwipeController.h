#pragma once
// Turns touches on the game screen into what the climbing hero understands: a steering value in
// the input manager's Move and a forced press of its jump button. A swipe up, left or right
// sets that direction and presses jump; a swipe down sets the downward direction only; a tap
// steers relative to where the hero stands on screen; a quick double tap stops. The arrow keys,
// W/A/S/D and Escape do the same on a desktop.
//
// The game screen's full-screen touch area (this component on a raycast-target image, or any
// caller such as the tutorial overlay) calls InputButtonDown, InputButtonStay and InputButtonUp
// for press, drag and release; the handlers read the pointer position from the platform input.
// Nothing steers while the run controller has the controls locked.

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/ui/PointerEvents.h"

class SwipeController : public spire::Component, public spire::PointerEventHandler {
 public:
  spire::Vector2 startPos;    // where the current touch went down, pixels
  float minSwipeDistY = 100;  // vertical travel a swipe must exceed, pixels (set on first frame)
  float minSwipeDistX = 100;  // horizontal travel a swipe must exceed, pixels (set on first frame)
  bool firstSwipe = false;    // the current touch has not produced a swipe yet
  int pressDown = 0;          // touch-down counter of the double-tap test
  float oldTimeTap = 0;       // time of the first tap of a possible double tap, seconds
  float timeStartPress = 0;   // time the current touch went down, seconds
  bool checkPress = false;    // the current touch may still become a long press
  bool usePress = false;      // the current touch was held >= 0.25 s without swiping
  bool fingerMoving = false;  // a drag was reported for the current touch

  static constexpr float kDoubleTapSeconds = 0.25f;
  static constexpr float kLongPressSeconds = 0.25f;
  static constexpr float kTapSidePixels = 50;  // taps farther sideways from the hero steer sideways

  void InputButtonDown();  // a finger went down
  void InputButtonStay();  // the finger moved (drag)
  void InputButtonUp();    // the finger lifted

  bool CanSwipeHorizontal(float distance) const { return minSwipeDistX < distance; }
  bool CanSwipeVertical(float distance) const { return minSwipeDistY < distance; }

  // The touch area: press, drag and release of the pointer over this object.
  std::uint32_t PointerEventMask() const override;
  void OnPointerEvent(spire::PointerEventType type, spire::PointerEventData& data) override;

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Start() override;
  void Update() override;

 private:
  // The pause key (P, or a controller's Start) pauses a running climb and resumes the pause
  // it made itself; a pause made by a screen is that screen's to end.
  void TogglePause();
  bool pausedByKey_ = false;
};
