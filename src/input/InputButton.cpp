/*
 * Turns a polled held state into press and release edges that last for a window of physics time,
 * unless a forced state is still counting down.
 */
#include "input/InputButton.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace Tolmar::ThirdPersonSystem {

using spire::Input;
using spire::Time;

void InputButton::Update() {
  if (cdTime > 0) {
    // Counted in physics steps, not frame time, so a forced press outlives two frame ticks.
    cdTime -= Time::FixedDeltaTime();
    return;
  }
  isPressed_ = Input::GetButton(InputName);
  float physicsTime = Time::FixedTime();
  // Old edges are cleared before new ones are detected, so an edge found in this poll survives.
  if (lastTime < physicsTime) {
    lastTime = physicsTime + Time::MaximumDeltaTime();
    wasPressed_ = false;
    wasReleased_ = false;
  }
  if (!isPressed_) {
    if (hasPressed) {
      wasPressed_ = false;
      wasReleased_ = true;
      hasPressed = false;
    }
  } else if (!hasPressed) {
    wasPressed_ = true;
    wasReleased_ = false;
    hasPressed = true;
  }
}

void InputButton::SetButtonState(bool wasPressed, bool wasReleased, bool pressing) {
  wasPressed_ = wasPressed;
  wasReleased_ = wasReleased;
  isPressed_ = pressing;
  // With a 0.02 s step the next two polls only count down and the third reads the button.
  cdTime = 2 * Time::FixedDeltaTime();
}

}  // namespace Tolmar::ThirdPersonSystem
