#pragma once
// Ladder climbing: gets onto a ladder (from the ground with a jump press, in the air by touching
// it), climbs it with the Forward parameter, pulls up at the top or hops up when the top is
// blocked, jumps off sideways, and drops off. While on a ladder the hero is parented to it, so a
// moving ladder carries him. Every grab is reported to the run controller (OnClimbLadder).
//
// A ladder is an object on a ladder layer whose forward axis points into the ladder from the
// side the hero climbs on.

#include "character/ThirdPersonAbility.h"
#include "engine/core/Reflection.h"
#include "engine/core/Sequence.h"
#include "engine/physics/RaycastHit.h"

#include <string>

namespace spire {
class Rigidbody;
class CapsuleCollider;
}  // namespace spire

namespace Tolmar::ThirdPersonSystem::ClimbingSystem {

class ClimbLadderAbility : public ThirdPersonAbility {
 public:
  ClimbLadderAbility();

  // ---- template settings
  std::string m_LadderClimbUp = "Climb.Brace Climb Up";  // pulling up at the top
  std::string m_LadderJumpUp = "Climb.Hop Up";           // hopping up off the ladder
  float m_OffsetFromLadder = 0.35f;  // distance kept between the ladder face and the origin, metres
  float m_MaxDistanceToCast = 1;     // ladder and clearance casts, metres
  spire::LayerMask m_LadderMask{1u << 20};
  float transitionTimeToPosition = 0.05f;      // the snap onto the ladder, seconds
  spire::Vector3 m_MultiplierOnJump{2, 2, 2};  // root-motion factors of hop-up and side jumps

  // ---- runtime
  bool bDropped = false;        // let go with the drop button and not landed since
  spire::RaycastHit ladderHit;  // the lower ladder hit of the last entry test

  spire::LayerMask LadderMask() const { return m_LadderMask; }

  // Two rays forward, at head and at foot height; true when both meet a ladder.
  bool FoundLadder(spire::RaycastHit& hitFromBottom);
  void ManageLadder(const spire::RaycastHit& hit);
  bool FreeAbove();
  spire::Sequence SetCharacterPositionOnLadder(spire::RaycastHit bottomHit);
  void SetLeaveObject();  // the arrow lift carries the hero away

  bool TryEnterAbility() override;
  void OnEnterAbility() override;
  void FixedUpdateAbility() override;
  bool TryExitAbility() override;
  void OnExitAbility() override;
  void OnAnimatorIK(int layerIndex) override;

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 private:
  spire::Rigidbody* Body() const;
  spire::CapsuleCollider* Capsule() const;
  void Unparent();
};

}  // namespace Tolmar::ThirdPersonSystem::ClimbingSystem
