#pragma once
// One named button of the hero's input: press and release edges polled once a frame from the
// on-screen control kit's virtual button of the same name, or forced by game code.

#include <string>

namespace Tolmar::ThirdPersonSystem {

class InputButton {
 public:
  InputButton() = default;
  explicit InputButton(std::string inputName) : InputName(std::move(inputName)) {}

  bool WasPressed() const { return wasPressed_; }  // became pressed (edge)
  void WasPressed(bool value) { wasPressed_ = value; }
  bool WasReleased() const { return wasReleased_; }  // became released (edge)
  void WasReleased(bool value) { wasReleased_ = value; }
  bool IsPressed() const { return isPressed_; }  // held now
  void IsPressed(bool value) { isPressed_ = value; }

  // Polls the virtual button; called once per frame tick by the input manager. An edge stays
  // visible until the physics clock passes the current window (one maximum frame delta long),
  // so physics steps that run less often than frames still see it.
  void Update();
  // Forces the three flags for two physics-step lengths of polls (how the game presses jump).
  // The edge detector is left alone: no release edge follows a forced press.
  void SetButtonState(bool wasPressed, bool wasReleased, bool pressing);

  std::string InputName;    // the virtual button that feeds this one
  bool hasPressed = false;  // held at the last poll
  float lastTime = 0;       // physics time at which the current edge window ends, seconds
  float cdTime = 0;         // remaining hold of a forced state, seconds

 private:
  bool wasPressed_ = false;
  bool wasReleased_ = false;
  bool isPressed_ = false;
};

}  // namespace Tolmar::ThirdPersonSystem
