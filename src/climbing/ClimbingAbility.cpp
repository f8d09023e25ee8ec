/*
 * Runs the hero's hold on a ledge, with the animation being played serving as the current state.
 * Each physics tick searches for the ledge again, lets WallOnFeet choose between bracing and
 * hanging free, and then places the hero and runs the hand and foot search, or grabs anew when a
 * hop has reached another hold. Afterwards he is carried along with a moving hold and the input is
 * read. Three guards keep these steps apart: startState while the grab plays,
 * m_FinishOnAnimationEnd once a leaving action is chosen, and the sequence flag while a transition
 * owns the pose.
 */
#include "climbing/ClimbingAbility.h"

#include "climbing/ClimbIK.h"
#include "climbing/DropToClimbAbility.h"

#include "character/AnimatorManager.h"
#include "character/ThirdPersonSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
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

namespace Tolmar::ThirdPersonSystem::ClimbingSystem {

using namespace spire;

ClimbingAbility::ClimbingAbility() {
  // Set-up defaults of a freshly made ledge ability.
  m_ClimbableMask = LayerMask{(1u << Layer::kClimbable) | (1u << Layer::kClimbableOther)};
  m_EnterState = "Climb.Brace From Down";
  m_TransitionDuration = 0.2f;
  m_UseRootMotion = true;
  m_UseRotationRootMotion = true;
  m_UseVerticalRootMotion = true;
  m_CustomCameraData = true;
  // A hold lasts until an action ends it; InputControl raises this flag together with the leaving
  // animation.
  m_FinishOnAnimationEnd = false;
  m_CastCapsuleRadius = 0.1f;
  m_Iterations = 25;
  m_VerticalLinecastStartPoint = 1.8f;
  m_VerticalLinecastEndPoint = 1.1f;
  m_UpdateCastByVerticalSpeed = true;
  m_MaxDistanceToFindLedge = 1;
  // GetEnterState measures against this height as well, to tell a grab from above from one from
  // below.
  m_VerticalDeltaFromLedge = 1.5f;
  m_ForwardDeltaFromLedge = 0.4f;
  m_PositioningSmoothnessTime = 0.1f;
}

void ClimbingAbility::Awake() {
  ThirdPersonAbstractClimbing::Awake();
  // Either component may be absent, so each use tests the reference.
  m_ClimbIK = GetComponent<ClimbIK>();
  m_Drop = GetComponent<DropToClimbAbility>();
}

AnimatorManager* ClimbingAbility::Animators() const { return m_AnimatorManager.Get(); }

bool ClimbingAbility::TryEnterAbility() {
  ThirdPersonSystem* engine = m_Engine.Get();
  if (!engine || engine->IsGrounded()) return false;
  if (HasFoundLedge(frontHit, false)) {
    // Must run before the ability is entered: OnEnterAbility picks the first state and the
    // free-hang flag from bWallOnFoot.
    WallOnFeet();
    return true;
  }
  return false;
}

// Decides whether there is a wall to brace the feet on, using two sphere casts at foot height
// toward frontHit, which must be current. They start two radii behind the hero so that a wall
// close to him is not missed; with radius 0.1 and ledge distance 1 they are 1.7 m long.
void ClimbingAbility::WallOnFeet() {
  ThirdPersonSystem* engine = m_Engine.Get();
  if (!engine) return;
  const float R = m_CastCapsuleRadius;
  Vector3 position = transform()->Position();
  Vector3 n = (frontHit.point - position).Normalized();
  Vector3 d{n.x, 0, n.z};
  Vector3 origin = position - transform()->Forward() * (2 * R);
  float distance = 2 * R + m_MaxDistanceToFindLedge + 0.5f;
  RaycastHit hit;
  bool right =
      Physics::SphereCast(origin + Vector3::Right() * 0.25f, R, d, hit, distance, engine->GroundMask());
  bool left =
      Physics::SphereCast(origin + Vector3::Left() * 0.25f, R, d, hit, distance, engine->GroundMask());
  // A single hit keeps the earlier answer, so the hero does not flicker between bracing and
  // hanging at the border of a wall.
  if (right && left)
    bWallOnFoot = true;
  else if (!right && !left)
    bWallOnFoot = false;
}

std::string ClimbingAbility::GetEnterState() {
  if (!bWallOnFoot) return m_BeginHangStateName;
  // With the feet at height 10 and a delta of 1.5, a ledge at 11.3 lies below 11.5 and gives the
  // from-top state, while one at 11.6 gives m_EnterState.
  if (topHit.point.y < transform()->Position().y + m_VerticalDeltaFromLedge) return m_BraceFromTopStateName;
  return m_EnterState;
}

// Also called by FixedUpdateAbility when a hop reaches a new hold. No OnExitAbility comes between,
// so the finish flag and the hop's root-motion multiplier are reset here.
void ClimbingAbility::OnEnterAbility() {
  m_FinishOnAnimationEnd = false;
  RootMotionMultiplier(Vector3::One());
  // Kept so that later ticks can tell whether the grab is still playing.
  startState = GetEnterState();
  if (ClimbIK* ik = m_ClimbIK.Get()) ik->OnHang(!bWallOnFoot);

  // Near a ledge end, take hold half the side offset inside it (only "Turn" holds use the point).
  bool roomRight = CanClimbSide(1, false);
  bool roomLeft = CanClimbSide(-1, false);
  // With room on both sides, or on neither, the point stays where the search put it.
  if (Transform* reference = hitReference.Get()) {
    Vector3 shift = reference->Right() * (m_CharacterOffsetOnSide * 0.5f);
    if (roomLeft && !roomRight)
      frontHit.point = frontHit.point - shift;
    else if (roomRight && !roomLeft)
      frontHit.point = frontHit.point + shift;
  }

  ThirdPersonAbstractClimbing::OnEnterAbility();
  // A grab points the hero up, so that he climbs on (and pulls up at the top by himself). A
  // hero who has just lowered himself over an edge meant to go down, though: he hangs still
  // and waits for the player, rather than climbing straight back up (or, still steered down,
  // letting go).
  DropToClimbAbility* drop = m_Drop.Get();
  if (InputManager* input = GetInput())
    input->Move(drop && drop->JustEnded() ? Vector2{0, 0} : Vector2{0, 1});
  // A hop to another ledge is reported too, since it comes through this method again.
  if (GameManager* game = GameManager::Find()) game->OnClimb();
}

void ClimbingAbility::FixedUpdateAbility() {
  ThirdPersonAbstractClimbing::FixedUpdateAbility();
  AnimatorManager* animators = Animators();
  // Moves from the finished grab to the resting hang. The Playing test keeps this from replacing a
  // state that has already taken over.
  if (animators && animators->HasFinishedAnimation(startState, AnimatorManager::BaseLayerIndex, false) &&
      !m_FinishOnAnimationEnd && Playing(startState)) {
    SetState(bWallOnFoot ? m_BracedHangStateName : m_HangStateName, m_TransitionDuration);
  }

  CheckToTurn();

  if (HasFoundLedge(frontHit, true)) {
    // Uses the frontHit just refreshed, and must precede the choice of climb type below.
    WallOnFeet();
    if (!m_FinishOnAnimationEnd) {
      // A change starts from a resting state only, so a transition already under way is not
      // started again.
      if (bWallOnFoot && Playing(m_HangStateName))
        StartSequence(ChangeClimbType(ClimbType::Braced));
      else if (!bWallOnFoot && Playing(m_BracedHangStateName))
        StartSequence(ChangeClimbType(ClimbType::Hang));
      // Not updated while a leaving action plays. During a hop it therefore still names the old
      // ledge, which is how the branch below recognises a new one.
      m_CurrentLedgeTransform = topHit.transform;
      if (!SequencePlaying()) {
        // The body is placed first because the hand and foot search starts from the hero's pose.
        // Neither runs during a sequence, which would otherwise be pulled back to the ledge.
        SetCharacterPositionOnLedge();
        if (ClimbIK* ik = m_ClimbIK.Get()) ik->RunIK(topHit, m_ClimbableMask);
      }
    } else if (Playing(m_HopUpStateName) && m_CurrentLedgeTransform.Get() != topHit.transform.Get()) {
      // The hop has reached a new hold: grab it without leaving the climb.
      OnEnterAbility();
    }
  }

  // Runs even if this tick's search found no ledge, since the hold is remembered from earlier.
  CarryWithMovingHold();
  InputControl();

  InputManager* input = GetInput();
  Vector2 move = input ? input->Move() : Vector2{};
  if (!m_SideAdjustment) {
    float x = move.x;
    if (CanClimbSide(x, true)) {
      if (Playing(m_BracedLookStateName)) SetState(m_BracedHangStateName);
    } else {
      if (Playing(m_BracedHangStateName)) SetState(m_BracedLookStateName);
      // At the end of the ledge a braced hero keeps x for the look state, while a free-hanging one
      // gets zero.
      if (!bWallOnFoot) x = 0;
    }
    if (animators) animators->SetHorizontalParameter(x * m_MoveMultiplier, 0.1f);
  }
  if (animators) animators->SetForwardParameter(move.y);
}

void ClimbingAbility::CarryWithMovingHold() {
  Transform* hold = m_CurrentLedgeTransform.Get();
  if (!hold) return;
  float now = Time::FixedTime();
  Vector3 delta;
  // The stored position counts only if it belongs to this hold and is under five fixed steps old
  // (0.1 s at a 0.02 s step). Otherwise the hero would leap by the gap between two ledges or by
  // movement from an earlier climb; such a tick just records the position.
  if (m_LastTime != 0 && now - m_LastTime < 5 * Time::FixedDeltaTime() && m_LastLedgeTransform.Get() == hold)
    delta = hold->Position() - m_LedgeLastPosition;
  transform()->SetPosition(transform()->Position() + delta);
  m_LastLedgeTransform = hold;
  m_LedgeLastPosition = hold->Position();
  m_LastTime = now;
}

void ClimbingAbility::InputControl() {
  InputManager* input = GetInput();
  if (!input) return;
  const float now = Time::FixedTime();
  bool jump = input->jumpButton().WasPressed();
  if (jump) {
    m_MoveMultiplier = 2;
    // A press at time 10 doubles the sideways speed until 10.5, and another press within that time
    // extends it.
    m_MultiplierLastTime = now + 0.5f;
  }
  // Placed before the guard below so that the boost also runs out during grabs and transitions.
  if (m_MultiplierLastTime <= now) m_MoveMultiplier = 1;

  if (Playing(startState) || m_FinishOnAnimationEnd || SequencePlaying()) return;
  Vector2 move = input->Move();

  // Does not return, so the braced actions further down may still choose another state in the same
  // tick.
  if (input->dropButton().WasPressed() || (move.y < -0.5f && std::fabs(move.x) < 0.5f)) {
    SetState(bWallOnFoot ? m_DropBracedStateName : m_DropHangStateName);
    m_FinishOnAnimationEnd = true;
  }

  if (move.y > 0.5f && std::fabs(move.x) < 0.5f) {
    // Free space above means climbing over the edge; otherwise a braced hero can hop up with a
    // jump press.
    if (FreeAboveLedge()) {
      Log::Info("估计是到顶了，需要往上翻身");
      m_FinishOnAnimationEnd = true;
      if (ThirdPersonSystem* engine = m_Engine.Get()) {
        if (CapsuleCollider* capsule = engine->m_Capsule()) capsule->SetEnabled(false);
      }
      SetState(bWallOnFoot ? m_BracedClimbUpStateName : m_HangClimbUpStateName);
      return;
    }
    if (jump && bWallOnFoot) {
      // This flag together with the hop state is what lets FixedUpdateAbility grab the next hold
      // in mid-hop.
      m_FinishOnAnimationEnd = true;
      RootMotionMultiplier(m_HopUpMotionMultiplier);
      SetState(m_HopUpStateName);
    }
  }

  // The side and back jumps push off the wall, so a free-hanging hero has neither.
  if (!bWallOnFoot) return;

  if (std::fabs(move.x) >= 1 && std::fabs(move.y) < 0.5f && jump) {
    m_FinishOnAnimationEnd = true;
    RootMotionMultiplier(m_SideJumpMultiplier);
    SetState(move.x > 0 ? kJumpRightState : kJumpLeftState);
  }
  // Stick down has already requested a drop above. Coming later, this request wins when jump is
  // pressed too, so the order matters.
  if (move.y < -0.5f && std::fabs(move.x) < 0.2f && jump) {
    m_FinishOnAnimationEnd = true;
    RootMotionMultiplier(m_BackJumpMultiplier);
    SetState(m_JumpBackStateName);
  }
}

// Plays the transition between bracing and hanging free, then the matching rest state. The
// sequence flag is up throughout, which holds back positioning, the hand and foot search and the
// input actions.
Sequence ClimbingAbility::ChangeClimbType(ClimbType type) {
  if (SequencePlaying() || m_SideAdjustment) co_return;
  SequencePlaying(true);
  const std::string transition = type == ClimbType::Hang ? m_BracedToHangStateName : m_HangToBracedStateName;
  // The free-hang flag is lowered before a change to bracing but raised only after a change to
  // hanging, so the foot placement is allowed during both transitions.
  if (type == ClimbType::Braced) {
    if (ClimbIK* ik = m_ClimbIK.Get()) ik->OnHang(false);
  }
  SetState(transition);
  while (!Playing(transition)) co_await NextFrame();
  while (true) {
    // Another action that replaced the transition (a drop, the end of the climb) ends the
    // change; waiting on for a state nobody plays would hold the guard for ever.
    if (!Active || !Playing(transition)) {
      SequencePlaying(false);
      co_return;
    }
    AnimatorManager* animators = Animators();
    if (!animators || animators->HasFinishedAnimation(transition, AnimatorManager::BaseLayerIndex, false))
      break;
    co_await NextFrame();
  }
  const std::string rest = type == ClimbType::Hang ? m_HangStateName : m_BracedHangStateName;
  if (type == ClimbType::Hang) {
    if (ClimbIK* ik = m_ClimbIK.Get()) ik->OnHang(true);
  }
  // The guard stays up across this wait, so no other step acts between the end of the transition
  // and the rest state.
  co_await Wait(Time::FixedDeltaTime());
  SetState(rest, 0.05f);
  SequencePlaying(false);
}

// Requests the state alone; unlike the hop in InputControl it leaves the finish flag and the
// root-motion multiplier as they are.
void ClimbingAbility::SetLeaveObject() { SetState(m_HopUpStateName); }

// Without a current hold CarryWithMovingHold does nothing, and a hop treats the next ledge found
// as new, even the one just left.
void ClimbingAbility::ClearCurrentLedge() { m_CurrentLedgeTransform = nullptr; }

void ClimbingAbility::OnExitAbility() {
  m_FinishOnAnimationEnd = false;
  // The IK component outlasts the climb, so the flag is lowered here rather than carried into the
  // next one.
  if (ClimbIK* ik = m_ClimbIK.Get()) ik->OnHang(false);
  ThirdPersonAbstractClimbing::OnExitAbility();
}

void ClimbingAbility::VisitFields(FieldVisitor& v) {
  ThirdPersonAbstractClimbing::VisitFields(v);
  v.Field("m_HopUpMotionMultiplier", m_HopUpMotionMultiplier);
  v.Field("m_SideJumpMultiplier", m_SideJumpMultiplier);
  v.Field("m_BackJumpMultiplier", m_BackJumpMultiplier);
  v.Field("m_BraceFromTopStateName", m_BraceFromTopStateName);
  v.Field("m_BeginHangStateName", m_BeginHangStateName);
  v.Field("m_BracedHangStateName", m_BracedHangStateName);
  v.Field("m_HangStateName", m_HangStateName);
  v.Field("m_DropBracedStateName", m_DropBracedStateName);
  v.Field("m_DropHangStateName", m_DropHangStateName);
  v.Field("m_BracedClimbUpStateName", m_BracedClimbUpStateName);
  v.Field("m_HangClimbUpStateName", m_HangClimbUpStateName);
  v.Field("m_HopUpStateName", m_HopUpStateName);
  v.Field("m_JumpBackStateName", m_JumpBackStateName);
  v.Field("m_BracedLookStateName", m_BracedLookStateName);
  v.Field("m_HangToBracedStateName", m_HangToBracedStateName);
  v.Field("m_BracedToHangStateName", m_BracedToHangStateName);
  v.Field("m_BracedTurnLeftStateName", m_BracedTurnLeftStateName);
  v.Field("m_BracedTurnRightStateName", m_BracedTurnRightStateName);
  v.Field("m_HangTurnLeftStateName", m_HangTurnLeftStateName);
  v.Field("m_HangTurnRightStateName", m_HangTurnRightStateName);
  v.Field("m_SideCapsuleRadius", m_SideCapsuleRadius);
  v.Field("m_SideCapsuleHeight", m_SideCapsuleHeight);
  v.Field("m_SideMaxDistanceToCast", m_SideMaxDistanceToCast);
  v.Field("m_SideDistanceFromCharacter", m_SideDistanceFromCharacter);
  v.Field("m_CharacterOffsetOnSide", m_CharacterOffsetOnSide);
  v.Field("m_TimeToTurnLedge", m_TimeToTurnLedge);
  v.Field("m_TurnStateTimeout", m_TurnStateTimeout);
  v.Field("m_SideAdjustment", m_SideAdjustment);
  // This and bWallOnFoot are working state rather than settings. The hits and the moving-hold
  // record are not listed here; the next search or tick fills them again.
  v.Field("startState", startState);
  v.Field("bWallOnFoot", bWallOnFoot);
}

void ClimbingAbility::Register() {
  TypeRegistry::Register<ClimbingAbility, ThirdPersonAbstractClimbing>("ClimbingAbility");
}

}  // namespace Tolmar::ThirdPersonSystem::ClimbingSystem
