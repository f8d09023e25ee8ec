#pragma once
// Jumping off the ground. With moving input the hero faces the input and takes off with
// jumpPower upward and speedOnJump forward (no forward speed when a wall is in the way); with
// no moving input the jump in place is driven by the animation, vertical root motion included.

#include "character/ThirdPersonAbility.h"

namespace Tolmar::ThirdPersonSystem {

class JumpAbility : public ThirdPersonAbility {
 public:
  JumpAbility();

  float jumpPower = 6;    // upward speed at take-off, m/s
  float speedOnJump = 7;  // horizontal speed at take-off, m/s
  std::string m_StationaryJumpState = "Air.JumpInPlace";

  bool TryEnterAbility() override;
  void OnEnterAbility() override;
  bool TryExitAbility() override;
  void OnExitAbility() override;
  std::string GetEnterState() override;

  // Vertical velocity = power, horizontal kept.
  void DoJump(float power);
  // Horizontal take-off speed along the hero's forward, unless that way is blocked.
  void AddVelocityToJump();

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 private:
  bool InputMoving() const;
};

}  // namespace Tolmar::ThirdPersonSystem
