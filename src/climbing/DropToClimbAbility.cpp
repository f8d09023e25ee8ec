/*
 * Carries a drop over an edge from test to grab. The entry test stores a spot by the edge and
 * turns the hero outward; entering slides him to that spot with collision and gravity off, while
 * the animation's root motion does the lowering. Leaving gives both back and stamps the physics
 * time, which JustEnded compares against so that the following grab can be recognised. The slide
 * relies on the spot written by the latest successful test.
 */
#include "climbing/DropToClimbAbility.h"

#include "character/ThirdPersonSystem.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "input/InputManager.h"

namespace Tolmar::ThirdPersonSystem::ClimbingSystem {

using namespace spire;

namespace {
constexpr float kOpenProbeOut = 0.1f;      // the open-space probe sits this far out from the face
constexpr float kOpenProbeRadius = 0.05f;  // and is this big
constexpr float kMaxFaceNormalUp = 0.1f;   // a face leaning more than this is no edge to drop over
constexpr float kSlideSeconds = 0.1f;      // SetPos: time to reach the spot by the edge
constexpr float kGrabAfterSeconds = 0.5f;  // a grab this soon after the end comes from the drop
}  // namespace

// Vertical and rotation root motion are both on because the clip itself must lower and turn the
// hero, and the ability ends with the clip.
DropToClimbAbility::DropToClimbAbility() {
  // Set-up defaults of a freshly made drop ability.
  m_EnterState = "Climb.Drop to Ledge Bellow";
  m_TransitionDuration = 0.2f;
  m_FinishOnAnimationEnd = true;
  m_UseRootMotion = true;
  m_UseRotationRootMotion = true;
  m_UseVerticalRootMotion = true;
}

// The ray runs back as far as it started out, so it ends below the hero's own position. With the
// defaults, an edge 0.2 m ahead is met after 0.1 m, at 0.1 m below the feet.
bool DropToClimbAbility::CastBellow(RaycastHit& hitBellow) {
  Vector3 forward = transform()->Forward();
  Vector3 origin = transform()->Position() + forward * m_DistanceToCast + Vector3::Down() * m_MaxHeightBellow;
  if (!Physics::Raycast(origin, -forward, hitBellow, m_DistanceToCast, m_DroppableLayer)) return false;
  bool open = !Physics::CheckSphere(hitBellow.point + hitBellow.normal * kOpenProbeOut, kOpenProbeRadius,
                                    Physics::kAllLayers);
  return open && hitBellow.normal.y < kMaxFaceNormalUp;
}

bool DropToClimbAbility::TryEnterAbility() {
  InputManager* input = GetInput();
  bool held = input && input->dropButton().IsPressed();
  if (!held && !m_AutomaticDrop) return false;
  RaycastHit h;
  if (!CastBellow(h)) return false;
  // Going against the outward normal leads back over the floor: a face at x = 5 with normal +x
  // gives x = 4.8 at the default offset. The height stays the hero's own, so the slide is level.
  m_PositionFromLedge = h.point - h.normal * m_OffseFromLedge;
  m_PositionFromLedge.y = transform()->Position().y;
  Quaternion q = Quaternion::FromToRotation(transform()->Forward(), h.normal);
  m_RotationOnLedge = Quaternion(0, q.y, 0, q.w);  // yaw part only, as it comes
  transform()->SetRotation(transform()->Rotation() * m_RotationOnLedge);
  return true;
}

void DropToClimbAbility::OnEnterAbility() {
  ThirdPersonAbility::OnEnterAbility();
  StartSequence(SetPos());
  ThirdPersonSystem* engine = m_Engine.Get();
  if (!engine) return;
  if (CapsuleCollider* capsule = engine->m_Capsule()) capsule->SetEnabled(false);
  if (Rigidbody* body = engine->m_Rigidbody()) body->SetUseGravity(false);
}

Sequence DropToClimbAbility::SetPos() {
  // The speed is fixed once from the starting distance, so near and far starts both take about 0.1
  // s; the final assignment removes any remainder.
  float speed = Vector3::Distance(transform()->Position(), m_PositionFromLedge) / kSlideSeconds;
  float t = 0;
  while (true) {
    float step = Time::FixedDeltaTime();
    t += step;
    transform()->SetPosition(
        Vector3::MoveTowards(transform()->Position(), m_PositionFromLedge, speed * step));
    co_await NextFrame();
    if (!(t < kSlideSeconds)) {
      transform()->SetPosition(m_PositionFromLedge);
      co_return;
    }
  }
}

// Before the first drop endedAt_ lies far in the past, so this is false.
bool DropToClimbAbility::JustEnded() const { return Time::FixedTime() - endedAt_ < kGrabAfterSeconds; }

void DropToClimbAbility::OnExitAbility() {
  ThirdPersonAbility::OnExitAbility();
  // Stamped ahead of the engine check, so the time is recorded even when there is no engine to
  // restore.
  endedAt_ = Time::FixedTime();
  ThirdPersonSystem* engine = m_Engine.Get();
  if (!engine) return;
  if (CapsuleCollider* capsule = engine->m_Capsule()) capsule->SetEnabled(true);
  if (Rigidbody* body = engine->m_Rigidbody()) body->SetUseGravity(true);
}

void DropToClimbAbility::VisitFields(FieldVisitor& v) {
  ThirdPersonAbility::VisitFields(v);
  v.Field("m_DroppableLayer", m_DroppableLayer);
  v.Field("m_DistanceToCast", m_DistanceToCast);
  v.Field("m_MaxHeightBellow", m_MaxHeightBellow);
  v.Field("m_OffseFromLedge", m_OffseFromLedge);
  v.Field("m_AutomaticDrop", m_AutomaticDrop);
  v.Field("m_PositionFromLedge", m_PositionFromLedge);
  v.Field("m_RotationOnLedge", m_RotationOnLedge);
}

void DropToClimbAbility::Register() {
  TypeRegistry::Register<DropToClimbAbility, ThirdPersonAbility>("DropToClimbAbility");
}

}  // namespace Tolmar::ThirdPersonSystem::ClimbingSystem
