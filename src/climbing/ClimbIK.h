#pragma once
// Bends the hero's animated pose while he hangs on a ledge: the hands grip the actual edge, the
// feet touch the actual wall when braced, and the body shifts toward the wall when he hangs free.
//
// Two halves, handed over by canRunIk:
//   - RunIK (physics tick): ClimbingAbility calls it every tick while the hero is positioned on
//     a ledge. It finds a grip point and rotation per hand (walking from the hand toward the
//     body's centre until a probe meets the edge) and a wall contact per foot.
//   - OnAnimatorIK (layer 0 only): sets the goals from the last search. With no search since
//     the previous pass no goal is set and the hand weight fades toward 0.
//
// "Local" means the hero's own frame: x right, y up, z forward, origin at the feet. A zero
// grip point or foot contact means none was found.

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Reflection.h"
#include "engine/physics/RaycastHit.h"

#include <vector>

namespace spire {
class Animator;
enum class IKGoal : int;
}  // namespace spire

namespace Tolmar::ThirdPersonSystem::ClimbingSystem {

class ClimbIK : public spire::Component {
 public:
  // Layers 0, 14, 16, 17, 18, 19 and 20.
  static constexpr std::uint32_t kDefaultFeetLayers = 2048001;

  // ---- template settings
  bool m_RunHandIK = true;              // place the hands
  bool m_RunFootIK = true;              // place the feet (only while not hanging free)
  bool m_RunBodyIK = true;              // shift the body while hanging free
  float m_DistanceToCast = 1;           // reach of the hand and foot casts, metres
  spire::LayerMask m_HandLayers{0};     // layers the hands grip; RunIK overwrites it
  bool DebugCasts = true;               // debug drawing only
  float m_HandHorOffset = 0.05f;        // hand goal held back from the wall, metres
  float m_HandVertOffset = -0.11f;      // hand goal height relative to the top surface, metres
  float m_HandCenterOffset = 0.1f;      // hands drawn toward the body's centre line, metres
  float m_HandCapsuleRadius = 0.01f;    // hand search capsule, metres
  float m_HandCapsuleHeight = 0.75f;    //
  float m_HandDistanceFromFeet = 1.5f;  // expected height of the animated hands above the feet
  float m_HandIKSmooth = 0.01f;         // per-pass blend of the hand weight toward 1
  spire::LayerMask m_FeetLayers{kDefaultFeetLayers};
  float m_RightFootWallOfsset = 0.2f;  // foot goals held off the wall along its normal, metres
  float m_LeftFootWallOfsset = 0.2f;
  float m_BodyAdjusmentOnHang = 0.3f;  // body shift (local z) while hanging free, metres

  // ---- runtime
  bool canRunIk = false;  // a search ran since the last IK pass
  spire::Vector3 RightHandReference, LeftHandReference;
  spire::Vector3 rHandIKPos, lHandIKPos;
  spire::Quaternion rHandIKRot, lHandIKRot;
  float handWeight = 0;
  spire::Vector3 RightFootPosReference, LeftFootPosReference;
  spire::Vector3 rFootIKPos, lFootIKPos;
  float bodyOffset = 0;
  spire::Vector3 m_BodyLocalPosition;
  bool onHang = false;
  float rHandDelta = 0, lHandDelta = 0;  // inward shift per hand learned from the search

  bool OnHang() const { return onHang; }
  void OnHang(bool value) { onHang = value; }

  // One search against the ledge's top hit; the climbable mask becomes m_HandLayers.
  void RunIK(const spire::RaycastHit& topHit, spire::LayerMask climbingMask);
  void OnAnimatorIK(int layerIndex) override;

  // ---- inner steps
  spire::Vector3 SetHandReference(const spire::RaycastHit& topHit, spire::Transform* bone) const;
  void CastHand(spire::Vector3 reference, spire::Vector3& pos, spire::Quaternion& rot);
  spire::Vector3 SetFootReferenceStartPos(spire::Transform* bone) const;
  void CastFeet();
  void SetIK(spire::IKGoal goal, spire::Vector3 pos, spire::Quaternion rot);
  void SetFootIKPos(spire::IKGoal goal, spire::Vector3 footPos);

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Awake() override;

 private:
  spire::Ref<spire::Animator> m_Animator;
  std::vector<spire::RaycastHit> topHits_;  // storage of the hand's top casts
};

}  // namespace Tolmar::ThirdPersonSystem::ClimbingSystem
