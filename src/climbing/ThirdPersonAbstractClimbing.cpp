/*
 * Finds a ledge in front of the hero and brings him onto it. A forward capsule sweep yields wall
 * hits, downward rays look for a top on each, and the lowest top is kept with its wall as the pair
 * of hits that the room test and the placement read. Those calls therefore need a successful
 * search first. Entering makes the body kinematic and starts a glide to the computed pose, guarded
 * by a flag kept in the engine so that other positioning sequences hold off meanwhile.
 */
#include "climbing/ThirdPersonAbstractClimbing.h"

#include "character/ThirdPersonSystem.h"
#include "climbing/ClimbLadderAbility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "run/ObjectHelpers.h"

#include <algorithm>

namespace Tolmar::ThirdPersonSystem::ClimbingSystem {

using namespace spire;

namespace {
constexpr float kProbeRadius = 0.05f;     // side probes and the ladder test at a wall hit
constexpr float kMaxWallNormalUp = 0.3f;  // steeper normals are floors or ceilings, not walls
constexpr float kMinTopNormalUp = 0.8f;   // a ledge top must face up at least this much
}  // namespace

void ThirdPersonAbstractClimbing::Awake() {
  ThirdPersonAbility::Awake();
  // The ladder ability's mask replaces the one set here; without such an ability the existing
  // value stays.
  if (auto* ladder = GetComponent<ClimbLadderAbility>()) m_LadderMask = ladder->LadderMask();
}

Rigidbody* ThirdPersonAbstractClimbing::Body() const {
  ThirdPersonSystem* engine = m_Engine.Get();
  return engine ? engine->m_Rigidbody() : nullptr;
}

CapsuleCollider* ThirdPersonAbstractClimbing::Capsule() const {
  ThirdPersonSystem* engine = m_Engine.Get();
  return engine ? engine->m_Capsule() : nullptr;
}

// Without an engine the guard reads as free and setting it does nothing.
bool ThirdPersonAbstractClimbing::SequencePlaying() const {
  ThirdPersonSystem* engine = m_Engine.Get();
  return engine && engine->IsSequencePlaying();
}

void ThirdPersonAbstractClimbing::SequencePlaying(bool value) {
  if (ThirdPersonSystem* engine = m_Engine.Get()) engine->IsSequencePlaying(value);
}

// Turn holds are recognised by name alone: the object's name must contain "Turn" with that
// capital.
bool ThirdPersonAbstractClimbing::IsTurnHold(const RaycastHit& hit) {
  Transform* hold = hit.transform.Get();
  return hold && hold->gameObject()->Name().find("Turn") != std::string::npos;
}

// Gives the height at which the downward rays stop. When vertical speed counts, falling lowers it
// so that a fast fall does not skip a ledge: an end point of 0.4 at -2 m/s becomes 0.2, and from
// -4 m/s on it is 0. Rising leaves it at the end point.
float ThirdPersonAbstractClimbing::RayEndHeight() const {
  float e = m_VerticalLinecastEndPoint;
  if (m_UpdateCastByVerticalSpeed) {
    float vy = 0;
    if (Rigidbody* body = Body()) vy = body->Velocity().y;
    e = Mathf::Clamp(m_VerticalLinecastEndPoint + vy / 10, 0.0f, m_VerticalLinecastEndPoint);
  }
  return e;
}

// Makes the helper object on first need and points hitReference at it. The result is null when
// there is no current world and none was set.
Transform* ThirdPersonAbstractClimbing::LedgeReference() {
  if (!climbingLedgeReference) {
    if (World* world = World::Current())
      climbingLedgeReference = world->CreateGameObject(kLedgeReferenceName);
  }
  if (GameObject* reference = climbingLedgeReference.Get()) hitReference = reference->transform();
  return hitReference.Get();
}

// Collects wall hits that have a usable top and stores the best pair in capsuleHit and topHit.
// Unless m_IsAlreadyClimbing is true, each wall must also pass the grip-width probing. topHit
// serves as scratch space during the search, so it means nothing after a false result.
bool ThirdPersonAbstractClimbing::HasFoundLedge(RaycastHit& capsuleHit, bool m_IsAlreadyClimbing) {
  capsuleHit = {};
  const float R = m_CastCapsuleRadius;
  const float S = m_VerticalLinecastStartPoint;
  const float E = m_VerticalLinecastEndPoint;
  Vector3 position = transform()->Position();
  Vector3 forward = transform()->Forward();
  Vector3 up = Vector3::Up();

  // Set back two radii so that a wall the hero already touches is still found.
  Vector3 p1 = position + up * (S - R) - forward * (2 * R);
  Vector3 p2 = position + up * (E + R) - forward * (2 * R);
  std::vector<RaycastHit>& hits = wallHits_;
  // The capsule's front starts one radius behind the hero, so the added R makes it end exactly
  // m_MaxDistanceToFindLedge ahead of him.
  Physics::CapsuleCastAll(p1, p2, R, forward, hits, m_MaxDistanceToFindLedge + R, m_ClimbableMask);

  std::vector<RaycastHit>& front = frontHits_;
  std::vector<RaycastHit>& top = topHits_;
  front.clear();
  top.clear();
  // Taken by copy because the probing moves the hit point to the middle of the grip.
  for (RaycastHit hit : hits) {
    if (m_IsAlreadyClimbing) {
      AddHitsToList(hit, front, top);
      continue;
    }
    Transform* reference = hitReference ? hitReference.Get() : LedgeReference();
    if (!reference) continue;
    reference->SetRotation(Quaternion::LookRotation(-hit.normal));

    // Probe along the wall around the hit: the grip must be at least R wide, and the hero
    // takes hold of the middle of it.
    const int probes = 2 * m_Iterations;
    // With R = 0.2 and 10 iterations, 20 probes stand 0.03 m apart, from -0.3 to +0.27 m about the
    // hit.
    const float step = 3 * R / static_cast<float>(std::max(probes, 1));
    Vector3 right = reference->Right();
    Vector3 first, last;
    for (int j = 0; j < probes; ++j) {
      Vector3 probe = hit.point + right * (static_cast<float>(j) * step - 1.5f * R);
      if (!Physics::CheckSphere(probe, kProbeRadius, m_ClimbableMask)) continue;
      if (first == Vector3::Zero()) first = probe;
      last = probe;
    }
    // If no probe touched anything, both points are still zero, their distance is 0 and the wall
    // is dropped here.
    if (Vector3::Distance(first, last) < R) continue;
    hit.point = (first + last) * 0.5f;
    AddHitsToList(hit, front, top);
  }

  for (size_t k = 0; k < top.size(); ++k) {
    // The lowest top wins: of 1.9 and 1.4 the pair at 1.4 is kept. The first entry is taken
    // unconditionally because topHit still holds whatever the last ray test left there.
    if (k == 0 || top[k].point.y < topHit.point.y) {
      capsuleHit = front[k];
      topHit = top[k];
      if (Transform* reference = hitReference.Get())
        reference->SetRotation(Quaternion::LookRotation(-capsuleHit.normal));
    }
  }
  return !top.empty();
}

// Admits a wall hit only if it is away from ladders, steep enough, above the hero's position and
// topped by a ledge. Both lists grow together, so an index in one names the partner in the other.
void ThirdPersonAbstractClimbing::AddHitsToList(const RaycastHit& hit, std::vector<RaycastHit>& front,
                                                std::vector<RaycastHit>& top) {
  if (Physics::CheckSphere(hit.point, kProbeRadius, m_LadderMask)) return;
  if (!(std::fabs(hit.normal.y) < kMaxWallNormalUp)) return;
  if (!(hit.point.y > transform()->Position().y)) return;
  if (!CastLedgeFromTop(hit, topHit)) return;
  top.push_back(topHit);
  front.push_back(hit);
}

bool ThirdPersonAbstractClimbing::CastLedgeFromTop(const RaycastHit& wallHit, RaycastHit& top) {
  Vector3 position = transform()->Position();
  Vector3 d = wallHit.point - position;
  d.y = 0;
  Vector3 n = d.Normalized();
  top = {};
  // No rays means no ledge, and the step below would divide by zero.
  if (m_Iterations < 1) return false;

  const float S = m_VerticalLinecastStartPoint;
  const float step = m_MaxDistanceToFindLedge / static_cast<float>(m_Iterations);
  std::vector<RaycastHit>& rayHits = rayHits_;
  // The first top of the wall's own collider, ray by ray from the hero outwards: the rays
  // past the one that finds it cannot change the answer, so they are not cast.
  for (int i = 0; i < m_Iterations; ++i) {
    float e = RayEndHeight();
    Vector3 origin = position + Vector3::Up() * S + n * (step * static_cast<float>(i));
    // Starting at S and ending at e, a ray from 1.1 to 0.4 is 0.7 m long; a top outside that band
    // is not seen.
    Physics::RaycastAll(origin, Vector3::Down(), rayHits, S - e, m_ClimbableMask);
    for (const RaycastHit& hit : rayHits) {
      // Requiring the wall's own transform keeps a neighbouring object's top from being paired
      // with this wall.
      if (hit.transform.Get() == wallHit.transform.Get() && hit.normal.y > kMinTopNormalUp) {
        top = hit;
        return true;
      }
    }
  }
  return false;
}

// Asks two things about the ledge in topHit: that there is ground to stand on further in, and that
// nothing but the hero blocks the space just above the edge.
bool ThirdPersonAbstractClimbing::FreeAboveLedge() {
  const float R = m_CastCapsuleRadius;
  Vector3 forward = transform()->Forward();
  Vector3 up = Vector3::Up();
  CapsuleCollider* capsule = Capsule();
  float capsuleRadius = capsule ? capsule->Radius() : 0.3f;
  float capsuleHeight = capsule ? capsule->Height() : 1.8f;

  Vector3 floorProbe = topHit.point + up * 1.0f + forward * (4 * capsuleRadius);
  // The ray starts 1 m above the top and four capsule radii in, and is 1.5 m long, so ground up to
  // 0.5 m below the ledge top still counts.
  if (!Physics::Raycast(floorProbe, Vector3::Down(), 1.5f, Physics::kAllLayers,
                        QueryTriggerInteraction::Ignore))
    return false;

  // The hero's own capsule reaches up past the ledge top while he hangs; it is no obstacle.
  Vector3 c1 = topHit.point + up * (R + 0.1f) - forward * (2 * R);
  // For a 1.8 m hero and R = 0.2 the capsule spans 0.1 to 1.0 m above the top, half his height.
  Vector3 c2 = c1 + up * (capsuleHeight / 2 - 2 * R);
  Physics::CapsuleCastAll(c1, c2, R, -frontHit.normal, aboveHits_, 4 * R, Physics::kAllLayers);
  for (const RaycastHit& hit : aboveHits_) {
    Collider* collider = hit.collider.Get();
    if (collider && collider->gameObject() != gameObject()) return false;
  }
  return true;
}

// Places the hero out from the hold's own position, not from the struck point, so he ends at the
// same place wherever he touched it. The height hangs him below the top: a top at 3.0 with a delta
// of 0.55 gives 2.45. With no hold he stays where he is.
Vector3 ThirdPersonAbstractClimbing::CalculatePositionOnLedge() {
  if (IsTurnHold(frontHit)) return CalculatePositionOnTurn();
  Transform* hold = frontHit.transform.Get();
  if (!hold) return transform()->Position();
  Vector3 v;
  if (Rigidbody* body = Body()) v = body->Velocity();
  v.y = 0;
  // One tick of horizontal travel is added to the distance: 5 m/s at a 0.02 s tick puts him 0.1 m
  // further out.
  float out = m_ForwardDeltaFromLedge + v.Magnitude() * Time::FixedDeltaTime();
  Vector3 origin = hold->Position();
  // A hold linked to an animated object sets it going (on every placement; a finished tween
  // stays where it ended).
  if (auto* link = hold->gameObject()->GetComponent<MyParent>()) link->PlayOnLedge();
  return {origin.x + frontHit.normal.x * out, topHit.point.y - m_VerticalDeltaFromLedge,
          origin.z + frontHit.normal.z * out};
}

Vector3 ThirdPersonAbstractClimbing::CalculatePositionOnTurn() {
  Vector3 v;
  if (Rigidbody* body = Body()) v = body->Velocity();
  v.y = 0;
  float out = m_ForwardDeltaFromLedge + v.Magnitude() * Time::FixedDeltaTime();
  // On a turn hold the struck point is the origin, so the place depends on where he met it.
  Vector3 origin = frontHit.point;
  if (Transform* hold = frontHit.transform.Get()) {
    if (auto* link = hold->gameObject()->GetComponent<MyParent>()) link->PlayOnTurn();
  }
  return {origin.x + frontHit.normal.x * out, topHit.point.y - m_VerticalDeltaFromLedge,
          origin.z + frontHit.normal.z * out};
}

Quaternion ThirdPersonAbstractClimbing::CalculateRotation() {
  if (IsTurnHold(frontHit)) return CalculateRotationOnTurn();
  Transform* hold = frontHit.transform.Get();
  if (!hold) return transform()->Rotation();
  // The hold's own axis decides the facing here, whereas a turn hold uses the normal of the struck
  // face.
  return GetRotationFromDirection(-hold->Forward(), 180);
}

Quaternion ThirdPersonAbstractClimbing::CalculateRotationOnTurn() {
  return GetRotationFromDirection(frontHit.normal, 180);
}

// Snaps to the pose at once, without the glide and without consulting the guard.
void ThirdPersonAbstractClimbing::SetCharacterPositionOnLedge() {
  transform()->SetPositionAndRotation(CalculatePositionOnLedge(), CalculateRotation());
}

// Glides to a pose computed once at the start, then makes the body dynamic again and frees the
// guard. It gives way if another sequence holds the guard. With a smoothness time of zero the loop
// is skipped and the hero is not moved here.
Sequence ThirdPersonAbstractClimbing::UpdateCharacterPos() {
  if (SequencePlaying()) co_return;
  SequencePlaying(true);
  Vector3 target = CalculatePositionOnLedge();
  Quaternion targetRotation = CalculateRotation();
  const float smooth = m_PositioningSmoothnessTime;
  float speed = smooth > 0 ? Vector3::Distance(transform()->Position(), target) / smooth : 0;
  float counter = 0;
  while (counter < smooth) {
    float step = Time::FixedDeltaTime();
    transform()->SetPosition(Vector3::MoveTowards(transform()->Position(), target, speed * step));
    // Each pass turns a tenth of the angle left, so ten passes still leave about a third of it.
    transform()->SetRotation(Quaternion::Lerp(transform()->Rotation(), targetRotation, 0.1f));
    counter += step;
    co_await NextFrame();
  }
  if (Rigidbody* body = Body()) body->SetKinematic(false);
  SequencePlaying(false);
}

void ThirdPersonAbstractClimbing::OnEnterAbility() {
  if (Rigidbody* body = Body()) {
    // Must come before the glide starts, because the glide's end is what switches kinematic off
    // again.
    body->SetKinematic(true);
    body->SetUseGravity(false);
  }
  StartSequence(UpdateCharacterPos());
  ThirdPersonAbility::OnEnterAbility();
}

void ThirdPersonAbstractClimbing::OnExitAbility() {
  // Enabled here for the derived abilities that switch the capsule off when they start, so they
  // need no exit code of their own.
  if (CapsuleCollider* capsule = Capsule()) capsule->SetEnabled(true);
  if (Rigidbody* body = Body()) body->SetUseGravity(true);
  ThirdPersonAbility::OnExitAbility();
}

void ThirdPersonAbstractClimbing::VisitFields(FieldVisitor& v) {
  ThirdPersonAbility::VisitFields(v);
  v.Field("m_ClimbableMask", m_ClimbableMask);
  v.Field("m_CastCapsuleRadius", m_CastCapsuleRadius);
  v.Field("m_Iterations", m_Iterations);
  v.Field("m_VerticalLinecastStartPoint", m_VerticalLinecastStartPoint);
  v.Field("m_VerticalLinecastEndPoint", m_VerticalLinecastEndPoint);
  v.Field("m_UpdateCastByVerticalSpeed", m_UpdateCastByVerticalSpeed);
  v.Field("m_MaxDistanceToFindLedge", m_MaxDistanceToFindLedge);
  v.Field("m_VerticalDeltaFromLedge", m_VerticalDeltaFromLedge);
  v.Field("m_ForwardDeltaFromLedge", m_ForwardDeltaFromLedge);
  v.Field("m_PositioningSmoothnessTime", m_PositioningSmoothnessTime);
  v.Field("gizmoColor", gizmoColor);
  v.Field("m_CurrentLedgeTransform", m_CurrentLedgeTransform);
  v.Field("hitReference", hitReference);
  v.Field("m_LadderMask", m_LadderMask);
}

void ThirdPersonAbstractClimbing::Register() {
  TypeRegistry::Register<ThirdPersonAbstractClimbing, ThirdPersonAbility>("ThirdPersonAbstractClimbing");
}

}  // namespace Tolmar::ThirdPersonSystem::ClimbingSystem
