#pragma once
// The hero's input: the steering vector Move, the same vector as a camera-relative world
// direction (RelativeInput), and eleven named buttons. In this game Move is written by the
// touch gesture controller and the run controller, and button presses are forced through
// InputButton::SetButtonState; the abilities only read.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"
#include "input/InputButton.h"

#include <string>

namespace Tolmar::ThirdPersonSystem {

class InputManager : public spire::Component {
 public:
  // ---- template settings
  spire::Ref<spire::Transform> m_Camera;  // view for RelativeInput; the main camera when empty
  bool isRobot = false;                   // demonstration mode: Move pinned to (0, 1)
  std::string m_JumpInputName = "Jump";
  std::string m_WalkInputName = "Walk";
  std::string m_RollInputName = "Roll";
  std::string m_DropInputName = "Drop";
  std::string m_CrouchInputName = "Crouch";
  std::string m_ZoomInputName = "Zoom";
  std::string m_ToggleWeaponInputName = "Toggle";
  std::string m_RightWeaponInputName = "RightWeapon";
  std::string m_LeftWeaponInputName = "LeftWeapon";
  std::string m_FireInputName = "Fire";
  std::string m_ReloadInputName = "Reload";
  spire::Vector2 m_Move;           // x: -1 left .. +1 right; y: -1 back/down .. +1 forward/up
  spire::Vector3 m_RelativeInput;  // m_Move as a world direction relative to the camera
  bool manualUpdate = false;       // frame ticks leave the buttons alone, physics ticks the stick

  // When set (always, in this game), the stick axes are never read: Move comes from callers.
  static bool useSwipe;

  spire::Vector2 Move() const { return m_Move; }
  void Move(spire::Vector2 value) { m_Move = value; }
  spire::Vector3 RelativeInput() const { return m_RelativeInput; }

  InputButton& jumpButton() { return jumpButton_; }
  void jumpButton(const InputButton& b) { jumpButton_ = b; }
  InputButton& walkButton() { return walkButton_; }
  void walkButton(const InputButton& b) { walkButton_ = b; }
  InputButton& rollButton() { return rollButton_; }
  void rollButton(const InputButton& b) { rollButton_ = b; }
  InputButton& crouchButton() { return crouchButton_; }
  void crouchButton(const InputButton& b) { crouchButton_ = b; }
  InputButton& dropButton() { return dropButton_; }
  void dropButton(const InputButton& b) { dropButton_ = b; }
  InputButton& toggleWeaponButton() { return toggleWeaponButton_; }
  void toggleWeaponButton(const InputButton& b) { toggleWeaponButton_ = b; }
  InputButton& rightWeaponButton() { return rightWeaponButton_; }
  void rightWeaponButton(const InputButton& b) { rightWeaponButton_ = b; }
  InputButton& leftWeaponButton() { return leftWeaponButton_; }
  void leftWeaponButton(const InputButton& b) { leftWeaponButton_ = b; }
  InputButton& zoomButton() { return zoomButton_; }
  void zoomButton(const InputButton& b) { zoomButton_ = b; }
  InputButton& fireButton() { return fireButton_; }
  void fireButton(const InputButton& b) { fireButton_ = b; }
  InputButton& reloadButton() { return reloadButton_; }
  void reloadButton(const InputButton& b) { reloadButton_ = b; }

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Awake() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  InputButton jumpButton_, walkButton_, rollButton_, crouchButton_, dropButton_;
  InputButton toggleWeaponButton_, rightWeaponButton_, leftWeaponButton_, zoomButton_;
  InputButton fireButton_, reloadButton_;
};

// Marks the scene objects of the on-screen controls; no fields, no behaviour.
class CommonOnScreenControl : public spire::Component {
 public:
  static void Register();
};

}  // namespace Tolmar::ThirdPersonSystem
