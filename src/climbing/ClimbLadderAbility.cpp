/*
 * Moves the hero onto, along and off a ladder, steered by the two forward rays of FoundLadder.
 * TryEnterAbility leaves the lower hit in ladderHit; OnEnterAbility passes it to a sequence that
 * slides him to the ladder face and then parents him to the ladder. FixedUpdateAbility casts again
 * and chooses between free climbing, climbing up, climbing down and leaving at the top. The
 * engine's sequence flag keeps ManageLadder from placing him while the slide still runs.
 * OnExitAbility restores gravity, capsule, root-motion multiplier and parent, whichever way he
 * left.
 */
#include "climbing/ClimbLadderAbility.h"

#include "character/AnimatorManager.h"
#include "character/ThirdPersonSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "input/InputManager.h"
#include "run/GameManager.h"

#include <cmath>

namespace Tolmar::ThirdPersonSystem::ClimbingSystem {

using namespace spire;

namespace {
// Keeps the heading and drops pitch and roll, so the hero stays upright on a leaning ladder.
Quaternion YawOf(const Transform& t) { return Quaternion::Euler(0, t.EulerAngles().y, 0); }
}  // namespace

ClimbLadderAbility::ClimbLadderAbility() {
  // Set-up defaults of a freshly made ladder ability.
  m_EnterState = "Climb.Ladder";
  m_TransitionDuration = 0.2f;
  m_FinishOnAnimationEnd = true;
  // FixedUpdateAbility feeds animator parameters and does not move the hero up or down itself, so
  // the climb relies on root motion, the vertical part included.
  m_UseRootMotion = true;
  m_UseRotationRootMotion = true;
  m_UseVerticalRootMotion = true;
}

Rigidbody* ClimbLadderAbility::Body() const {
  ThirdPersonSystem* engine = m_Engine.Get();
  return engine ? engine->m_Rigidbody() : nullptr;
}

CapsuleCollider* ClimbLadderAbility::Capsule() const {
  ThirdPersonSystem* engine = m_Engine.Get();
  return engine ? engine->m_Capsule() : nullptr;
}

// Detaches from whatever parent is set. A side jump calls this before OnExitAbility does, and the
// second call then finds nothing to do.
void ClimbLadderAbility::Unparent() {
  if (transform()->Parent()) transform()->SetParent(nullptr, true);
}

// Both rays start one radius behind the hero, so a ladder touching the capsule is still in front
// of them. With height 1.8 and radius 0.3 the upper ray runs at 1.5 m, and a cast of 1 m reaches
// 0.7 m past the origin. hitFromBottom is meaningful even when the result is false:
// FixedUpdateAbility reads it to learn which end was missed.
bool ClimbLadderAbility::FoundLadder(RaycastHit& hitFromBottom) {
  CapsuleCollider* capsule = Capsule();
  float radius = capsule ? capsule->Radius() : 0.3f;
  float height = capsule ? capsule->Height() : 1.8f;
  Vector3 position = transform()->Position();
  Vector3 forward = transform()->Forward();
  RaycastHit upper;
  bool upperHit =
      Physics::Raycast(position + Vector3::Up() * (height - radius) - forward * radius, forward, upper,
                       m_MaxDistanceToCast, m_LadderMask, QueryTriggerInteraction::Collide);
  // ladderHit is reused between entry tests, so the old hit is dropped first; a zero point then
  // stands for a miss.
  hitFromBottom = {};
  bool lowerHit = Physics::Raycast(position - forward * radius, forward, hitFromBottom, m_MaxDistanceToCast,
                                   m_LadderMask, QueryTriggerInteraction::Collide);
  return upperHit && lowerHit;
}

bool ClimbLadderAbility::TryEnterAbility() {
  ThirdPersonSystem* engine = m_Engine.Get();
  InputManager* input = GetInput();
  if (!engine || !input) return false;
  bool grounded = engine->IsGrounded();
  // Landing lifts the block set by the drop button. Until then a hero who let go falls past the
  // ladder instead of grabbing it again.
  if (grounded) bDropped = false;
  // On the ground the missing jump press ends the test before any ray is cast; in the air touching
  // the ladder is enough.
  if ((grounded && !input->jumpButton().WasPressed()) || !FoundLadder(ladderHit) || bDropped) return false;
  return true;
}

void ClimbLadderAbility::OnEnterAbility() {
  Log::Info("角色攀爬到楼梯上");
  // The slide can end early without touching gravity, so it is switched off here as well.
  if (Rigidbody* body = Body()) body->SetUseGravity(false);
  StartSequence(SetCharacterPositionOnLadder(ladderHit));
  ThirdPersonAbility::OnEnterAbility();
  if (GameManager* game = GameManager::Find()) game->OnClimbLadder();
  if (Transform* ladder = ladderHit.transform.Get()) transform()->SetParent(ladder, true);
}

// Slides the hero to the ladder face over transitionTimeToPosition, then sets the exact heading.
// It gives up before changing anything if another sequence runs or the probe does not meet this
// very ladder.
Sequence ClimbLadderAbility::SetCharacterPositionOnLadder(RaycastHit bottomHit) {
  ThirdPersonSystem* engine = m_Engine.Get();
  if (!engine || engine->IsSequencePlaying()) co_return;
  Transform* ladder = bottomHit.transform.Get();
  Collider* collider = bottomHit.collider.Get();
  if (!ladder || !collider) co_return;

  // From well behind the ladder, at the hero's height, straight at it.
  float m = collider->GetBounds().Max().Magnitude();
  Vector3 ladderForward = ladder->Forward();
  // The start lies on the climbing side, since the ladder's forward axis points away from the
  // climber. With m = 5 and a level axis the ray starts 5.1 m back and is 5.2 m long, so it ends
  // 0.1 m past the ladder's origin.
  Vector3 origin{ladder->Position().x - (m + 0.1f) * ladderForward.x, transform()->Position().y,
                 ladder->Position().z - (m + 0.1f) * ladderForward.z};
  RaycastHit hit;
  if (!Physics::Raycast(origin, ladderForward, hit, m + 0.2f, m_LadderMask) || hit.transform.Get() != ladder)
    co_return;

  // There is no early exit from here to the end, so the flag and the capsule are both restored by
  // the last lines.
  engine->IsSequencePlaying(true);
  Quaternion targetRotation = YawOf(*ladder);
  Vector3 target = hit.point - ladder->Forward() * m_OffsetFromLadder;
  if (CapsuleCollider* capsule = Capsule()) capsule->SetEnabled(false);
  if (Rigidbody* body = Body()) {
    body->SetUseGravity(false);
    body->SetVelocity(Vector3::Zero());
  }
  // Constant speed that covers the distance in the set time. For 0.5 m in 0.05 s it is 10 m/s;
  // with a 0.02 s step the loop runs three times, moving 0.2, 0.2 and the last 0.1 m. A time of
  // zero skips the loop, leaving the position alone and setting the heading.
  float speed = transitionTimeToPosition > 0
                    ? Vector3::Distance(transform()->Position(), target) / transitionTimeToPosition
                    : 0;
  float t = transitionTimeToPosition;
  while (t > 0) {
    float step = Time::FixedDeltaTime();
    transform()->SetPosition(Vector3::MoveTowards(transform()->Position(), target, speed * step));
    transform()->SetRotation(Quaternion::Lerp(transform()->Rotation(), targetRotation, 0.1f));
    t -= step;
    co_await NextFrame();
  }
  // Three blends of 0.1 cover only about 27% of the turn, so the rest is set at once here.
  transform()->SetRotation(targetRotation);
  if (CapsuleCollider* capsule = Capsule()) capsule->SetEnabled(true);
  engine->IsSequencePlaying(false);
}

void ClimbLadderAbility::FixedUpdateAbility() {
  InputManager* input = GetInput();
  AnimatorManager* animators = m_AnimatorManager.Get();
  if (!input || !animators) return;
  Vector2 move = input->Move();
  bool jump = input->jumpButton().WasPressed();

  RaycastHit hit;
  // When both rays miss, the point is zero too, so that case falls into the climb-up branch.
  if (FoundLadder(hit)) {
    ManageLadder(hit);
  } else if (hit.point == Vector3::Zero()) {
    // The feet are below the ladder's lower end: only climbing up.
    animators->SetForwardParameter(Mathf::Clamp(move.y, 0.0f, 1.0f), 0.05f);
  } else {
    // The head is above the ladder's top: only climbing down, or off the top.
    animators->SetForwardParameter(Mathf::Clamp(move.y, -1.0f, 0.0f), 0.05f);
    if (FreeAbove()) {
      if (move.y > 0.2f && m_CurrentStatePlaying != m_LadderJumpUp) {
        SetState(m_LadderClimbUp);
        // Lets the body pass over the ladder's top edge; OnExitAbility switches the capsule back
        // on.
        if (CapsuleCollider* capsule = Capsule()) capsule->SetEnabled(false);
      }
    } else if (move.y > 0.2f && jump) {
      SetState(m_LadderJumpUp);
      RootMotionMultiplier(m_MultiplierOnJump);
    }
  }

  // Tested after all ladder branches. It needs move.y within 0.2, so it cannot coincide with the
  // hop or pull-up above, which need more than 0.2.
  if (std::fabs(move.y) < 0.2f && std::fabs(move.x) > 0.2f && jump) {
    Unparent();
    SetState(move.x > 0 ? "Climb.Jump Right" : "Climb.Jump Left");
    RootMotionMultiplier(m_MultiplierOnJump);
  }
}

void ClimbLadderAbility::ManageLadder(const RaycastHit& hit) {
  ThirdPersonSystem* engine = m_Engine.Get();
  if (!engine || engine->IsSequencePlaying()) return;
  Transform* ladder = hit.transform.Get();
  // Centring is limited to the climbing state, so that jumps and the pull-up can carry the hero
  // away from the axis.
  if (ladder && m_CurrentStatePlaying == m_EnterState) {
    // Centre the hero on the ladder's axis, m_OffsetFromLadder out from its face.
    Vector3 p = hit.point - ladder->Forward() * m_OffsetFromLadder;
    // In the ladder's frame x is the sideways distance from its axis: (0.2, 1.1, -0.35) becomes
    // (0, 1.1, -0.35), keeping height and distance.
    Vector3 local = ladder->InverseTransformPoint(p);
    local.x = 0;
    transform()->SetPositionAndRotation(ladder->TransformPoint(local), YawOf(*ladder));
  }
  InputManager* input = GetInput();
  AnimatorManager* animators = m_AnimatorManager.Get();
  if (!input || !animators) return;
  animators->SetForwardParameter(input->Move().y, 0.1f);
  animators->SetHorizontalParameter(input->Move().x, 0.1f);
}

// Probes forward above the head. At height 1.8 the sphere is centred at 2.3 m and sweeps the band
// from 2.05 to 2.55 m. It takes all layers and triggers, so a trigger volume there also counts as
// blocked.
bool ClimbLadderAbility::FreeAbove() {
  CapsuleCollider* capsule = Capsule();
  float height = capsule ? capsule->Height() : 1.8f;
  RaycastHit hit;
  return !Physics::SphereCast(transform()->Position() + Vector3::Up() * (height + 0.5f), 0.25f,
                              transform()->Forward(), hit, m_MaxDistanceToCast, Physics::kAllLayers,
                              QueryTriggerInteraction::Collide);
}

bool ClimbLadderAbility::TryExitAbility() {
  InputManager* input = GetInput();
  ThirdPersonSystem* engine = m_Engine.Get();
  if (!input || !engine) return false;
  if (input->dropButton().WasPressed()) {
    // Remembered so that TryEnterAbility does not grab the same ladder again on the way down.
    // Stepping off at the foot needs no such block, as he is already grounded.
    bDropped = true;
    return true;
  }
  return input->Move().y < -0.2f && engine->IsGrounded();
}

void ClimbLadderAbility::OnExitAbility() {
  if (Rigidbody* body = Body()) body->SetUseGravity(true);
  if (CapsuleCollider* capsule = Capsule()) capsule->SetEnabled(true);
  RootMotionMultiplier(Vector3::One());
  Unparent();
  ThirdPersonAbility::OnExitAbility();
}

void ClimbLadderAbility::SetLeaveObject() { SetState(m_LadderJumpUp); }

// Turns the gaze sideways while the hero is not climbing. With x = 1 the weight is 0.5 and the
// target lies 1 m to his right at 1.5 m height; with x = 0 the weight is zero.
void ClimbLadderAbility::OnAnimatorIK(int) {
  InputManager* input = GetInput();
  ThirdPersonSystem* engine = m_Engine.Get();
  Animator* animator = engine ? engine->m_Animator() : nullptr;
  if (!Active || !input || !animator || std::fabs(input->Move().y) > 0.2f) return;
  float x = input->Move().x;
  animator->SetLookAtWeight(std::fabs(x) * 0.5f);
  animator->SetLookAtPosition(transform()->Position() + Vector3::Up() * 1.5f + transform()->Right() * x);
}

void ClimbLadderAbility::VisitFields(FieldVisitor& v) {
  ThirdPersonAbility::VisitFields(v);
  v.Field("m_LadderClimbUp", m_LadderClimbUp);
  v.Field("m_LadderJumpUp", m_LadderJumpUp);
  v.Field("m_OffsetFromLadder", m_OffsetFromLadder);
  v.Field("m_MaxDistanceToCast", m_MaxDistanceToCast);
  v.Field("m_LadderMask", m_LadderMask);
  v.Field("transitionTimeToPosition", transitionTimeToPosition);
  v.Field("m_MultiplierOnJump", m_MultiplierOnJump);
  v.Field("bDropped", bDropped);
}

void ClimbLadderAbility::Register() {
  TypeRegistry::Register<ClimbLadderAbility, ThirdPersonAbility>("ClimbLadderAbility");
}

}  // namespace Tolmar::ThirdPersonSystem::ClimbingSystem
