#pragma once
// Standing at the edge of a drop, the hero lowers himself over the edge onto the wall below.
//
// The edge test runs a short ray from just beyond and below the feet back toward them: it must
// meet a vertical face on m_DroppableLayer with open space in front of it. The hero is then
// turned to face out over the edge and slid back to keep m_OffseFromLedge from the face; the
// drop animation (with rotation and vertical root motion) carries him over the edge, and the
// ledge ability takes hold once it has ended.

#include "character/ThirdPersonAbility.h"
#include "engine/core/Reflection.h"
#include "engine/core/Sequence.h"
#include "engine/physics/RaycastHit.h"

namespace Tolmar::ThirdPersonSystem::ClimbingSystem {

class DropToClimbAbility : public ThirdPersonAbility {
 public:
  DropToClimbAbility();

  // ---- template settings
  spire::LayerMask m_DroppableLayer{0};  // layers of edges the hero may drop over
  float m_DistanceToCast = 0.3f;         // the edge test starts this far in front of the feet, metres
  float m_MaxHeightBellow = 0.1f;        // and this far below them
  float m_OffseFromLedge = 0.2f;         // distance kept back from the edge face, metres
  bool m_AutomaticDrop = true;           // drop without the drop button

  // ---- runtime (written by the last successful entry test)
  spire::Vector3 m_PositionFromLedge;
  spire::Quaternion m_RotationOnLedge;

  spire::LayerMask DroppableLayer() const { return m_DroppableLayer; }
  void DroppableLayer(spire::LayerMask mask) { m_DroppableLayer = mask; }
  bool AutomaticDrop() const { return m_AutomaticDrop; }
  // True within a moment of a drop's end: the grab that follows is the one it led to.
  bool JustEnded() const;

  // The edge test: a vertical face on m_DroppableLayer just beyond the feet, open in front.
  bool CastBellow(spire::RaycastHit& hitBellow);
  // Slides the hero onto m_PositionFromLedge over 0.1 s.
  spire::Sequence SetPos();

  // Turns the hero toward the drop when it succeeds, even if another ability then keeps the slot.
  bool TryEnterAbility() override;
  void OnEnterAbility() override;
  void OnExitAbility() override;

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 private:
  float endedAt_ = -1e9f;  // physics time of the last drop's end
};

}  // namespace Tolmar::ThirdPersonSystem::ClimbingSystem
