/*
 * Fits the hero's hands, feet and body to a climbed ledge. RunIK casts from points near the limbs
 * to find targets on the wall, and OnAnimatorIK later blends them into the animated pose. Each
 * RunIK call allows one limb pass, because the pass clears canRunIk; a caller must repeat it to
 * keep the limbs attached. In the target positions a zero vector means that nothing was found.
 */
#include "climbing/ClimbIK.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics.h"

namespace Tolmar::ThirdPersonSystem::ClimbingSystem {

using namespace spire;

namespace {
// Together with the step this lets a hand search up to 19 × 0.02 = 0.38 m inward.
constexpr int kHandProbes = 20;
constexpr float kHandProbeStep = 0.02f;   // metres between hand probes, toward the centre
constexpr float kHandDeltaBlend = 0.2f;   // per search, of the learned inward shift
constexpr float kTopCapsuleScale = 0.1f;  // the top capsule is this much thinner
constexpr float kTopCastScale = 1.5f;     // and reaches this much further down
constexpr float kFootCastRadius = 0.1f;
constexpr float kBodyBlend = 0.25f;       // per IK pass, of the body shift
constexpr float kHandWeightFade = 0.05f;  // per IK pass without a search
}  // namespace

void ClimbIK::Awake() { m_Animator = GetComponent<Animator>(); }

void ClimbIK::RunIK(const RaycastHit& topHit, LayerMask climbingMask) {
  canRunIk = true;
  Animator* animator = m_Animator.Get();
  if (!animator) return;
  RightHandReference = SetHandReference(topHit, animator->GetBoneTransform(HumanBone::RightHand));
  LeftHandReference = SetHandReference(topHit, animator->GetBoneTransform(HumanBone::LeftHand));
  // Must precede CastHand, which casts against this mask; it replaces the value from the template.
  m_HandLayers = climbingMask;
  CastHand(RightHandReference, rHandIKPos, rHandIKRot);
  CastHand(LeftHandReference, lHandIKPos, lHandIKRot);
  RightFootPosReference = SetFootReferenceStartPos(animator->GetBoneTransform(HumanBone::RightFoot));
  LeftFootPosReference = SetFootReferenceStartPos(animator->GetBoneTransform(HumanBone::LeftFoot));
  CastFeet();
}

// Combines the hand's sideways place with the height of the ledge. Setting local z to 0 moves the
// point back to the hero's own plane, so the forward cast does not start at the hand, which may
// already touch the wall.
Vector3 ClimbIK::SetHandReference(const RaycastHit& topHit, Transform* bone) const {
  Vector3 p = bone ? bone->Position() : transform()->Position();
  p.y = topHit.point.y;
  Vector3 local = transform()->InverseTransformPoint(p);
  local.z = 0;
  return transform()->TransformPoint(local);
}

// Searches from the hand towards the body's centre for a place to grip. Each probe needs two hits:
// a forward cast finds the wall, then a downward cast finds the top of the same object. The first
// probe with both wins. A hand at local x 0.3 is tried at 0.30, 0.28, 0.26 and so on.
void ClimbIK::CastHand(Vector3 reference, Vector3& pos, Quaternion& rot) {
  Transform* t = transform();
  const Vector3 up = Vector3::Up();
  const Vector3 forward = t->Forward();
  const float side = t->InverseTransformPoint(reference).x > 0 ? -1.0f : 1.0f;
  const float h = m_HandCapsuleHeight;
  for (int i = 0; i < kHandProbes; ++i) {
    Vector3 offset = t->Right() * (side * kHandProbeStep * static_cast<float>(i));
    // Centres the upright capsule on the ledge height, half its length below and half above.
    Vector3 p1 = reference + Vector3::Down() * (h / 2) + offset;
    RaycastHit h1;
    if (!Physics::CapsuleCast(p1, p1 + up * h, m_HandCapsuleRadius, forward, h1, m_DistanceToCast,
                              m_HandLayers))
      continue;
    // The second capsule lies along forward, centred over the wall hit and raised by
    // m_DistanceToCast. As its reach is 1.5 times that distance, it also finds a top somewhat
    // below the hit.
    Vector3 a = h1.point + up * m_DistanceToCast - forward * (h / 2);
    std::vector<RaycastHit>& tops = topHits_;  // storage kept between IK passes
    Physics::CapsuleCastAll(a, a + forward * h, m_HandCapsuleRadius * kTopCapsuleScale, Vector3::Down(), tops,
                            m_DistanceToCast * kTopCastScale, m_HandLayers);
    for (const RaycastHit& h2 : tops) {
      // A top that belongs to another object is no grip for this wall.
      if (h2.transform.Get() != h1.transform.Get()) continue;
      // Depth and sideways place come from the wall hit, the height from the top hit.
      pos = h1.point - forward * m_HandHorOffset;
      pos.y = h2.point.y + m_HandVertOffset;
      Quaternion q1 = Quaternion::FromToRotation(up, h1.normal) * t->Rotation();
      Quaternion q2 = Quaternion::FromToRotation(forward, h2.normal) * t->Rotation();
      rot = Quaternion(q2.x, q1.y, q2.z, q1.w);  // mixed components, as the grip pose expects
      float& delta = side > 0 ? lHandDelta : rHandDelta;
      // Remembers how far inward the grip was, for SetIK to add. Success at probe 5 is 0.1 m, so a
      // delta of 0 moves to 0.02, then 0.036 on the next search, which avoids a jump of the hand.
      delta = Mathf::Lerp(delta, static_cast<float>(i) * kHandProbeStep, kHandDeltaBlend);
      return;
    }
  }
  // Only the position is reset; the rotation and the learned shift keep their last values.
  pos = Vector3::Zero();
}

Vector3 ClimbIK::SetFootReferenceStartPos(Transform* bone) const {
  Vector3 local = transform()->InverseTransformPoint(bone ? bone->Position() : transform()->Position());
  local.z = 0;
  return transform()->TransformPoint(local);
}

void ClimbIK::CastFeet() {
  Vector3 f = transform()->Forward();
  // Drops the vertical part so the feet are cast level even if the hero is tilted.
  Vector3 dir{f.x, 0, f.z};
  auto cast = [&](Vector3 from, float wallOffset) {
    RaycastHit hit;
    if (Physics::SphereCast(from, kFootCastRadius, dir, hit, m_DistanceToCast, m_FeetLayers,
                            QueryTriggerInteraction::Collide))
      return hit.point + hit.normal * wallOffset;
    return Vector3::Zero();
  };
  rFootIKPos = cast(RightFootPosReference, m_RightFootWallOfsset);
  lFootIKPos = cast(LeftFootPosReference, m_LeftFootWallOfsset);
}

void ClimbIK::OnAnimatorIK(int layerIndex) {
  // Other layers must not get through, or the blends below would advance more than once and
  // canRunIk would be cleared early.
  if (layerIndex != 0) return;
  Animator* animator = m_Animator.Get();
  if (!animator) return;
  Transform* t = transform();

  float target = onHang && m_RunBodyIK ? m_BodyAdjusmentOnHang : 0.0f;
  // Blended on each pass, even with body IK off, so the shift eases back to 0 after a hang: 0.2
  // goes to 0.15, then 0.1125.
  bodyOffset = Mathf::Lerp(bodyOffset, target, kBodyBlend);
  if (m_RunBodyIK) {
    // Local x is 0, which centres the body sideways; its animated height is kept and only the
    // depth is shifted.
    m_BodyLocalPosition = {0, t->InverseTransformPoint(animator->BodyPosition()).y, bodyOffset};
    animator->SetBodyPosition(t->TransformPoint(m_BodyLocalPosition));
  }

  if (!canRunIk) {
    // Fades gradually, 1 to 0.95 to 0.9025, so after a short gap in the searches the hands resume
    // near their old weight.
    handWeight = Mathf::Lerp(handWeight, 0, kHandWeightFade);
    return;
  }
  if (m_RunHandIK) {
    handWeight = Mathf::Lerp(handWeight, 1, m_HandIKSmooth);
    for (IKGoal goal : {IKGoal::RightHand, IKGoal::LeftHand}) {
      animator->SetIKPositionWeight(goal, handWeight);
      animator->SetIKRotationWeight(goal, handWeight);
    }
    SetIK(IKGoal::RightHand, rHandIKPos, rHandIKRot);
    SetIK(IKGoal::LeftHand, lHandIKPos, lHandIKRot);
  }
  // Full weight is fine without a foot target, because SetFootIKPos then passes the animated
  // position back.
  if (m_RunFootIK && !onHang) {
    animator->SetIKPositionWeight(IKGoal::RightFoot, 1);
    animator->SetIKPositionWeight(IKGoal::LeftFoot, 1);
    SetFootIKPos(IKGoal::RightFoot, rFootIKPos);
    SetFootIKPos(IKGoal::LeftFoot, lFootIKPos);
  }
  // Uses up the request; the next limb pass needs a new RunIK.
  canRunIk = false;
}

// Starts from the animated hand in local space and moves it towards the centre: negative x for the
// right hand, positive for the left. Without a target the animated height and depth stay, but this
// shift and the rotation still apply.
void ClimbIK::SetIK(IKGoal goal, Vector3 pos, Quaternion rot) {
  Animator* animator = m_Animator.Get();
  if (!animator) return;
  Transform* t = transform();
  Vector3 a = t->InverseTransformPoint(animator->AnimatedIKPosition(goal));
  float c = goal == IKGoal::RightHand ? -(m_HandCenterOffset + rHandDelta) : m_HandCenterOffset + lHandDelta;
  float y = a.y, z = a.z;
  if (pos != Vector3::Zero()) {
    Vector3 g = t->InverseTransformPoint(pos);
    // Raises the animated hand by how far the grip lies above the expected m_HandDistanceFromFeet,
    // yet never below the grip. With the grip 1.6 up, 1.5 expected and the hand at 1.55, the
    // result is 1.65.
    y = std::max(a.y + (pos.y - t->Position().y - m_HandDistanceFromFeet), g.y);
    // Keeps the hand between the hero's plane and the wall. With g.z 0.3, bodyOffset -0.1 and a.z
    // 0.35, the value 0.25 is limited to 0.2. The outer min matters when the wall limit is
    // negative, since the lower bound of 0 would exceed it.
    z = std::min(Mathf::Clamp(a.z + bodyOffset, 0.0f, g.z + bodyOffset), g.z + bodyOffset);
  }
  animator->SetIKPosition(goal, t->TransformPoint({a.x + c, y, z}));
  animator->SetIKRotation(goal, rot);
}

void ClimbIK::SetFootIKPos(IKGoal goal, Vector3 footPos) {
  Animator* animator = m_Animator.Get();
  if (!animator) return;
  Vector3 animated = animator->AnimatedIKPosition(goal);
  if (footPos == Vector3::Zero()) {
    animator->SetIKPosition(goal, animated);
    return;
  }
  Transform* t = transform();
  Vector3 a = t->InverseTransformPoint(animated);
  float d = t->InverseTransformPoint(footPos).z;
  // Only the depth comes from the target. For a wall depth of 0.3 a foot animated at -0.1 goes to
  // 0.2, and one at 0.1 stops at 0.3 instead of passing through.
  animator->SetIKPosition(goal, t->TransformPoint({a.x, a.y, std::min(a.z + d, d)}));
}

// Besides the settings this visits the blend state, such as handWeight, bodyOffset and the learned
// hand shifts; the targets found by the casts are left out.
void ClimbIK::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("m_RunHandIK", m_RunHandIK);
  v.Field("m_RunFootIK", m_RunFootIK);
  v.Field("m_RunBodyIK", m_RunBodyIK);
  v.Field("m_DistanceToCast", m_DistanceToCast);
  v.Field("m_HandLayers", m_HandLayers);
  v.Field("canRunIk", canRunIk);
  v.Field("DebugCasts", DebugCasts);
  v.Field("m_HandHorOffset", m_HandHorOffset);
  v.Field("m_HandVertOffset", m_HandVertOffset);
  v.Field("m_HandCenterOffset", m_HandCenterOffset);
  v.Field("m_HandCapsuleRadius", m_HandCapsuleRadius);
  v.Field("m_HandCapsuleHeight", m_HandCapsuleHeight);
  v.Field("m_HandDistanceFromFeet", m_HandDistanceFromFeet);
  v.Field("m_HandIKSmooth", m_HandIKSmooth);
  v.Field("m_FeetLayers", m_FeetLayers);
  v.Field("m_RightFootWallOfsset", m_RightFootWallOfsset);
  v.Field("m_LeftFootWallOfsset", m_LeftFootWallOfsset);
  v.Field("m_BodyAdjusmentOnHang", m_BodyAdjusmentOnHang);
  v.Field("handWeight", handWeight);
  v.Field("bodyOffset", bodyOffset);
  v.Field("onHang", onHang);
  v.Field("rHandDelta", rHandDelta);
  v.Field("lHandDelta", lHandDelta);
}

void ClimbIK::Register() { TypeRegistry::Register<ClimbIK, Component>("ClimbIK"); }

}  // namespace Tolmar::ThirdPersonSystem::ClimbingSystem
