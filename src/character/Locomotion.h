#pragma once
// Standing, turning and walking on the ground: the default ability whenever the hero is
// grounded and nothing else runs. The movement itself comes from the animation through root
// motion; this ability turns the hero and feeds "Forward", "Turn" and "Horizontal".

#include "character/ThirdPersonAbility.h"

namespace Tolmar::ThirdPersonSystem {

class Locomotion : public ThirdPersonAbility {
 public:
  Locomotion();

  float m_StationaryTurnSpeed = 180;  // degrees per second per radian of turn, at forward 0
  float m_MovingTurnSpeed = 360;      // the same at forward 1
  bool m_UseStrafeMovement = false;   // always move in strafe mode
  std::string m_StrafeState = "Strafe";
  float m_TurnAmount = 0;  // radians, last sent to the animator
  float m_ForwardAmount = 0;
  float m_HorizontalAmount = 0;  // strafe mode

  bool TryEnterAbility() override;
  void FixedUpdateAbility() override;
  bool TryExitAbility() override;

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();
};

// Turns `t` about world up by lerp(stationary, moving, forward) × turn × dt degrees.
void ApplyGroundTurn(spire::Transform& t, float stationarySpeed, float movingSpeed, float forwardAmount,
                     float turnAmount, float deltaTime);

}  // namespace Tolmar::ThirdPersonSystem
