#pragma once
// Airborne and descending; on landing at m_VerticalSpeedToHardLand or faster it plays the hard
// landing (driven by root motion) before the ground abilities take over.

#include "character/ThirdPersonAbility.h"

namespace Tolmar::ThirdPersonSystem {

class FallAbility : public ThirdPersonAbility {
 public:
  FallAbility();

  float m_VerticalSpeedToHardLand = -13;  // m/s; landing at this or faster downward is hard
  std::string m_HardLandState = "Air.Hard Landing";
  bool isHardLand = false;  // a hard landing is playing

  bool TryEnterAbility() override;
  // Airborne: stay. First grounded tick: start a hard landing (and stay) after a fast fall,
  // otherwise leave unless a hard landing is already playing.
  bool TryExitAbility() override;
  void OnExitAbility() override;

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();
};

}  // namespace Tolmar::ThirdPersonSystem
