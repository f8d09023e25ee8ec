// Sideways moves of the ledge ability: may the hero keep moving along the ledge, the stop short
// of a ledge end, the carry around an outer corner of the same hold, and the turn into an inner
// corner.

#include "character/AnimatorManager.h"
#include "character/ThirdPersonSystem.h"
#include "climbing/ClimbingAbility.h"
#include "engine/animation/Animator.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "input/InputManager.h"

namespace Tolmar::ThirdPersonSystem::ClimbingSystem {

using namespace spire;

// Tells whether the hero may go on along the ledge toward the sign of hordirection, and at a ledge
// end may start a sequence itself: the carry round an outer corner, which still answers true, or
// the braced stop, which answers false. Only the sign counts, so an input of 0.2 probes as far as
// 1. Near-zero input is allowed without a cast.
bool ClimbingAbility::CanClimbSide(float hordirection, bool canTurn) {
  if (Mathf::Approximately(hordirection, 0.0f)) return true;
  const float h = hordirection > 0 ? 1.0f : -1.0f;
  Transform* self = transform();
  Vector3 position = self->Position();
  Vector3 forward = self->Forward();
  Vector3 right = self->Right();
  Vector3 up = Vector3::Up();
  Transform* hold = topHit.transform.Get();

  // The point beside the hero where the ledge would have to go on.
  Vector3 side;
  if (canTurn) {
    side = position + right * (h * m_SideDistanceFromCharacter);
  } else {
    // Without a turn the probe is laid out from the held ledge rather than from the hero: along
    // the wall, then out from it by half the cast distance, so a 1 m sweep starts 0.5 m out.
    Vector3 ledgeRight = Quaternion::LookRotation(-frontHit.normal) * Vector3::Right();
    side = topHit.point + ledgeRight * (h * m_SideDistanceFromCharacter) +
           frontHit.normal * (m_SideMaxDistanceToCast * 0.5f);
  }
  // With a capsule height of 0.75 the two ends lie 1.125 and 1.875 m above the hero's position,
  // centred on 1.5.
  Vector3 p1{side.x, position.y + 1.5f - m_SideCapsuleHeight / 2, side.z};
  Vector3 p2 = p1 + up * m_SideCapsuleHeight;

  // The same hold goes on beside the hero.
  LayerMask continuing{m_ClimbableMask.value | (1u << Layer::kContinuingLedge)};
  RaycastHit hit;
  if (Physics::CapsuleCast(p1, p2, m_SideCapsuleRadius, -frontHit.normal, hit, m_SideMaxDistanceToCast,
                           continuing) &&
      hold && hit.transform.Get() == hold) {
    Vector3 n = frontHit.normal.Normalized();
    Log::Debug("这个岩架比较长，还得继续移动:({:.2f}, {:.2f}, {:.2f})", n.x, n.y, n.z);
    return true;
  }

  // The ledge ends: find its end face and keep m_CharacterOffsetOnSide short of it.
  Vector3 q1 = p1 + forward * m_ForwardDeltaFromLedge;
  Vector3 q2 = p2 + forward * m_ForwardDeltaFromLedge;
  Vector3 target;
  // The sweep starts beside the hero at ledge depth and runs back toward him, so it meets the end
  // face from the open side.
  for (const RaycastHit& end : Physics::CapsuleCastAll(q1, q2, m_SideCapsuleRadius, right * -h,
                                                       m_SideDistanceFromCharacter, m_ClimbableMask)) {
    if (!hold || end.transform.Get() != hold) continue;
    if (end.point == Vector3::Zero()) return false;  // the side capsule started inside the hold
    Vector3 local = self->InverseTransformPoint(end.point);
    // Worked in the hero's own frame: moving right (h = 1) with the end at local x 0.4 gives -0.1,
    // so he backs off 0.1 m and keeps 0.5 m from the end. Zero y and z leave his height and depth
    // alone.
    target = self->TransformPoint({local.x - h * m_CharacterOffsetOnSide, 0, 0});
    break;
  }

  if (canTurn) {
    // Outer corner: the same hold wraps around, just past the end, and the space there is free.
    float heroRadius = 0.3f;
    if (ThirdPersonSystem* engine = m_Engine.Get()) {
      if (CapsuleCollider* capsule = engine->m_Capsule()) heroRadius = capsule->Radius();
    }
    Vector3 c1 = q1 + forward * (m_SideCapsuleRadius + heroRadius);
    Vector3 c2 = q2 + forward * (m_SideCapsuleRadius + heroRadius);
    if (!Physics::CheckCapsule(c1, c2, m_SideCapsuleRadius, Physics::kAllLayers,
                               QueryTriggerInteraction::Collide)) {
      RaycastHit corner;
      if (Physics::CapsuleCast(c1, c2, m_SideCapsuleRadius, right * -h, corner, m_SideMaxDistanceToCast / 3,
                               m_ClimbableMask) &&
          hold && corner.transform.Get() == hold) {
        Log::Info("角色转向了");
        // Outside the braced state the carry lasts twice as long, 4.4 s against 2.2 s by default.
        // The sequence receives an end time on the physics clock, not a duration.
        float k = Playing(m_BracedHangStateName) ? 1.0f : 2.0f;
        StartSequence(TurnCharacterOnLedge(h, Time::FixedTime() + k * m_TimeToTurnLedge));
        return true;
      }
    }
  }

  // A zero target means that no end face was struck, so there is nothing to keep away from.
  if (target != Vector3::Zero() && Playing(m_BracedHangStateName))
    StartSequence(FixCharacterPosition(target));
  return false;
}

// Slides the hero to target at the speed that covers the distance in 0.05 s. With a 0.02 s tick
// the loop makes three steps, and MoveTowards stops at the target instead of passing it.
Sequence ClimbingAbility::FixCharacterPosition(Vector3 target) {
  if (m_FinishOnAnimationEnd) co_return;
  constexpr float kDuration = 0.05f;
  float speed = Vector3::Distance(transform()->Position(), target) / kDuration;
  float t = 0;
  do {
    float step = Time::FixedDeltaTime();
    transform()->SetPosition(Vector3::MoveTowards(transform()->Position(), target, speed * step));
    t += step;
    co_await NextFrame();
  } while (t < kDuration);
}

// Holds the Horizontal parameter at direction until the physics clock reaches timeToFinish,
// letting root motion carry the hero round the corner. It ends at once if a corner move or a
// guarded positioning sequence is already running, so two never compete.
Sequence ClimbingAbility::TurnCharacterOnLedge(float direction, float timeToFinish) {
  if (m_SideAdjustment || SequencePlaying()) co_return;
  m_SideAdjustment = true;
  while (true) {
    if (!(timeToFinish > Time::FixedTime())) {
      m_SideAdjustment = false;
      co_return;
    }
    if (AnimatorManager* animators = Animators()) animators->SetHorizontalParameter(direction);
    co_await NextFrame();
  }
}

// Looks for a wall standing in the way of the sideways input, then steps downward rays toward it
// to see whether it has a top to hold. If so, the hero is turned to face that wall.
void ClimbingAbility::CheckToTurn() {
  InputManager* input = GetInput();
  if (!input) return;
  const float x = input->Move().x;
  const float R = m_CastCapsuleRadius;
  const float S = m_VerticalLinecastStartPoint;
  const float E = m_VerticalLinecastEndPoint;
  Transform* self = transform();
  Vector3 position = self->Position();
  Vector3 up = Vector3::Up();

  RaycastHit wall;
  if (!Physics::CapsuleCast(position + up * (S - R), position + up * (E + R), R, self->Right() * x, wall,
                            0.6f, m_ClimbableMask))
    return;
  Vector3 d = wall.point - position;
  d.y = 0;
  Vector3 n = d.Normalized();
  if (m_Iterations < 1) return;
  // The rays divide the same 0.6 m the sweep covered; the count was checked above so that this
  // cannot divide by zero.
  const float step = 0.6f / static_cast<float>(m_Iterations);
  const std::string& state = bWallOnFoot ? (x > 0 ? m_BracedTurnRightStateName : m_BracedTurnLeftStateName)
                                         : (x > 0 ? m_HangTurnRightStateName : m_HangTurnLeftStateName);
  for (int i = 0; i < m_Iterations; ++i) {
    float e = RayEndHeight();
    Vector3 origin = position + up * S + n * (step * static_cast<float>(i));
    if (!Physics::Raycast(origin, Vector3::Down(), S - e, m_ClimbableMask)) continue;
    Log::Debug("Turn Again");
    Transform* reference = hitReference.Get();
    if (!reference) return;
    reference->SetRotation(Quaternion::LookRotation(wall.normal));
    // With the hero at yaw 0 and a wall on his right whose normal points to yaw 270, the delta is
    // -270, the same turn as +90, which leaves him facing the wall.
    float angleDelta = self->EulerAngles().y - reference->EulerAngles().y;
    // Only the first sequence gets past the positioning guard; the rest end at once.
    StartSequence(InternalTurn(angleDelta, state));
  }
}

// Plays the turn state under the positioning guard and rotates the hero by angleDelta degrees of
// yaw. The state name is taken by value because the sequence outlives the call that started it.
// Each way out after the guard is taken must release it, or later positioning and turns would be
// refused.
Sequence ClimbingAbility::InternalTurn(float angleDelta, std::string state) {
  if (SequencePlaying()) co_return;
  SequencePlaying(true);
  SetState(state);
  const std::string rest =
      state.find("Braced") != std::string::npos ? m_BracedHangStateName : m_HangStateName;

  ThirdPersonSystem* engine = m_Engine.Get();
  Animator* animator = engine ? engine->m_Animator() : nullptr;
  auto current = [&]() -> AnimatorStateInfo {
    return animator ? animator->GetCurrentStateInfo(AnimatorManager::BaseLayerIndex) : AnimatorStateInfo{};
  };

  // The turn state becomes current once its cross-fade ends. A controller without it would
  // otherwise hold the positioning guard for the rest of the climb.
  float waited = 0;
  while (!current().IsName(state)) {
    if (waited >= m_TurnStateTimeout) {
      Log::Warning("ClimbingAbility: the turn state \"{}\" never played; the turn is given up", state);
      SetState(rest);
      SequencePlaying(false);
      co_return;
    }
    waited += Time::DeltaTime();
    co_await NextFrame();
  }

  // The floor of 0.01 keeps the division below away from a zero clip length.
  float clipDuration = std::max(current().length, 0.01f);
  Quaternion desired = Quaternion::Euler(0, transform()->EulerAngles().y + angleDelta, 0);
  while (true) {
    AnimatorStateInfo info = current();
    if (!info.IsName(state) || info.normalizedTime >= 0.9f) break;
    // Each pass closes a fraction of the angle that is left: 5% for a clip of 1 s, so the turn
    // eases in toward the desired yaw.
    transform()->SetRotation(Quaternion::Lerp(transform()->Rotation(), desired, 0.05f / clipDuration));
    co_await NextFrame();
  }
  SetState(rest);
  SequencePlaying(false);
}

}  // namespace Tolmar::ThirdPersonSystem::ClimbingSystem
