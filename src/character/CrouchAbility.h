#pragma once
// Crouched walking with a shrunken capsule, while the crouch button is held on the ground or
// while something low is overhead (the hero cannot stand up under a low ceiling).

#include "character/ThirdPersonAbility.h"
#include "engine/core/Reflection.h"

namespace Tolmar::ThirdPersonSystem {

class CrouchAbility : public ThirdPersonAbility {
 public:
  CrouchAbility();

  spire::LayerMask m_ObstacleMask{16385};  // what counts as a ceiling: layers 0 and 14
  float m_CapsuleScale = 0.6f;             // capsule height and centre factor while crouched
  float m_StationaryTurnSpeed = 180;       // as Locomotion
  float m_MovingTurnSpeed = 360;
  float m_TurnAmount = 0;
  float m_ForwardAmount = 0;

  bool TryEnterAbility() override;
  void OnEnterAbility() override;
  void FixedUpdateAbility() override;
  bool TryExitAbility() override;

  // Nothing of m_ObstacleMask between the crouched and the standing head height.
  bool FreeAbove() const;

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 private:
  bool CrouchHeld() const;
};

}  // namespace Tolmar::ThirdPersonSystem
