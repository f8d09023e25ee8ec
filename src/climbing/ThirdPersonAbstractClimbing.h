#pragma once
// Base of the ledge-based climbing abilities. It owns the ledge search in front of the hero (a
// capsule cast, side probes along each wall hit, and a column of downward rays that finds the
// ledge's top), the clearance test above a ledge, the hanging pose for a ledge, and the short
// glide into that pose when the ability starts.
//
// Holds are objects of their own: the origin is the grip point and the forward axis points into
// the wall, so the hanging pose comes from the hold's origin. Holds whose name contains "Turn"
// (long ledges and holds that wrap around a corner) take the pose from the point the search
// touched and the wall's normal instead, so the hero can slide along them.
//
// "Position" is the hero's origin at the feet; up is world up; forward and right are the hero's.

#include "character/ThirdPersonAbility.h"
#include "engine/core/Reflection.h"
#include "engine/core/Sequence.h"
#include "engine/physics/RaycastHit.h"

#include <vector>

namespace spire {
class Rigidbody;
class CapsuleCollider;
}  // namespace spire

namespace Tolmar::ThirdPersonSystem::ClimbingSystem {

class ThirdPersonAbstractClimbing : public ThirdPersonAbility {
 public:
  // ---- template settings
  spire::LayerMask m_ClimbableMask{0};       // layers whose colliders can be climbed
  float m_CastCapsuleRadius = 0.3f;          // R: radius of the search capsule, metres
  int m_Iterations = 10;                     // steps of the downward-ray column (side probes: twice this)
  float m_VerticalLinecastStartPoint = 2;    // S: height above the origin where the downward rays start
  float m_VerticalLinecastEndPoint = 1.5f;   // E: height above the origin where they end
  bool m_UpdateCastByVerticalSpeed = false;  // falling lowers E (by the fall speed / 10)
  float m_MaxDistanceToFindLedge = 1;        // reach of the search in front of the hero, metres
  float m_VerticalDeltaFromLedge = 1;        // the hanging origin lies this far below the ledge top
  float m_ForwardDeltaFromLedge = 0.3f;      // and this far out from the wall
  float m_PositioningSmoothnessTime = 0.1f;  // length of the glide into the hanging pose, seconds
  spire::Color gizmoColor = spire::Color::Red();

  // ---- runtime
  spire::RaycastHit frontHit;                            // the wall hit of the ledge found last
  spire::RaycastHit topHit;                              // its top-surface hit
  spire::Ref<spire::Transform> m_CurrentLedgeTransform;  // the hold held now
  spire::Ref<spire::Transform> hitReference;             // forward turned into the wall of the last hit
  spire::LayerMask m_LadderMask{1u << 20};               // wall hits touching a ladder are ignored

  // The one "Climbing Ledge Reference" object of the scene, shared by every climbing ability.
  static inline spire::Ref<spire::GameObject> climbingLedgeReference;
  static constexpr const char* kLedgeReferenceName = "Climbing Ledge Reference";

  spire::LayerMask ClimbingMask() const { return m_ClimbableMask; }
  void ClimbingMask(spire::LayerMask mask) { m_ClimbableMask = mask; }
  float HorizontalDeltaFromLedge() const { return m_ForwardDeltaFromLedge; }
  spire::Transform* CurrentLedgeTransform() const { return m_CurrentLedgeTransform.Get(); }

  // The ledge search. On success capsuleHit is the chosen wall hit and topHit its top; the
  // lowest top wins. Not yet climbing, each wall hit must offer a grip at least R wide.
  bool HasFoundLedge(spire::RaycastHit& capsuleHit, bool m_IsAlreadyClimbing);
  void AddHitsToList(const spire::RaycastHit& hit, std::vector<spire::RaycastHit>& front,
                     std::vector<spire::RaycastHit>& top);
  bool CastLedgeFromTop(const spire::RaycastHit& wallHit, spire::RaycastHit& top);
  // Room to climb up onto the ledge found last: a floor behind its top and no wall above it.
  bool FreeAboveLedge();

  spire::Vector3 CalculatePositionOnLedge();
  spire::Quaternion CalculateRotation();
  spire::Vector3 CalculatePositionOnTurn();
  spire::Quaternion CalculateRotationOnTurn();
  void SetCharacterPositionOnLedge();
  // Glides the hero into the hanging pose over m_PositioningSmoothnessTime.
  virtual spire::Sequence UpdateCharacterPos();

  void OnEnterAbility() override;
  void OnExitAbility() override;

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Awake() override;

  // End height of the downward rays: E, lowered while falling when m_UpdateCastByVerticalSpeed.
  float RayEndHeight() const;
  spire::Transform* LedgeReference();
  static bool IsTurnHold(const spire::RaycastHit& hit);
  spire::Rigidbody* Body() const;
  spire::CapsuleCollider* Capsule() const;
  bool SequencePlaying() const;
  void SequencePlaying(bool value);

 private:
  // Storage of the ledge search's hit lists, kept from step to step so that it allocates nothing.
  std::vector<spire::RaycastHit> wallHits_, frontHits_, topHits_, rayHits_, aboveHits_;
};

}  // namespace Tolmar::ThirdPersonSystem::ClimbingSystem
