#pragma once
// Ledge climbing: grabs a ledge while airborne, hangs on it braced (feet on the wall) or hanging
// (feet free), and leaves it by dropping, pulling up over the top, hopping up to a higher hold,
// or jumping sideways or backwards. Sideways moves along a ledge, the stop at a ledge end and
// the corner turns are operations of this class too (ClimbingSideMoves.cpp).
//
// The hero moves by the animator's root motion (the ability only picks states and sets the
// Forward and Horizontal parameters) and by the snap to the held hold, repeated every physics
// tick. Every grab is reported to the run controller (GameManager::OnClimb).

#include "climbing/ThirdPersonAbstractClimbing.h"

#include <string>

namespace Tolmar::ThirdPersonSystem::ClimbingSystem {

class ClimbIK;
class DropToClimbAbility;

class ClimbingAbility : public ThirdPersonAbstractClimbing {
 public:
  enum class ClimbType : int { Braced = 0, Hang = 1 };

  ClimbingAbility();

  // ---- template settings
  spire::Vector3 m_HopUpMotionMultiplier{1, 1.75f, 1};  // root-motion factors during a hop up
  spire::Vector3 m_SideJumpMultiplier{2, 2, 2};         // during a side jump
  spire::Vector3 m_BackJumpMultiplier{2, 3, 2};         // during a jump back
  std::string m_BraceFromTopStateName = "Climb.Brace From Top";
  std::string m_BeginHangStateName = "Climb.Begin Hang";
  std::string m_BracedHangStateName = "Climb.Braced";
  std::string m_HangStateName = "Climb.Hanging";
  std::string m_DropBracedStateName = "Climb.Drop from braced";
  std::string m_DropHangStateName = "Climb.Drop from Hang";
  std::string m_BracedClimbUpStateName = "Climb.Brace Climb Up";
  std::string m_HangClimbUpStateName = "Climb.Hang Climb Up";
  std::string m_HopUpStateName = "Climb.Hop Up";
  std::string m_JumpBackStateName = "Climb.Brace Jump Back";
  std::string m_BracedLookStateName = "Climb.LookToJump";
  std::string m_HangToBracedStateName = "Climb.Hang to Braced";
  std::string m_BracedToHangStateName = "Climb.Braced to Hang";
  std::string m_BracedTurnLeftStateName = "Climb.Braced Turn Left";
  std::string m_BracedTurnRightStateName = "Climb.Braced Turn Right";
  std::string m_HangTurnLeftStateName = "Climb.Hang Turn Left";
  std::string m_HangTurnRightStateName = "Climb.Hang Turn Right";
  float m_SideCapsuleRadius = 0.1f;  // side casts, metres
  float m_SideCapsuleHeight = 0.75f;
  float m_SideMaxDistanceToCast = 1;
  float m_SideDistanceFromCharacter = 0.7f;
  float m_CharacterOffsetOnSide = 0.5f;  // distance kept from a ledge end, metres
  float m_TimeToTurnLedge = 2.2f;        // duration unit of a corner move, seconds
  // An inner-corner turn gives up after this long if its animator state never becomes current
  // (a broken controller), instead of holding the positioning guard for ever. Seconds.
  float m_TurnStateTimeout = 1.0f;

  // ---- runtime
  bool m_SideAdjustment = false;   // a corner move along the ledge is running
  std::string startState;          // entry state chosen at the latest start
  bool bWallOnFoot = false;        // wall under both feet: braced posture
  spire::Ref<ClimbIK> m_ClimbIK;   // hand and foot placement, found on creation; may be absent
  float m_MoveMultiplier = 1;      // factor on the Horizontal parameter (2 just after a jump press)
  float m_MultiplierLastTime = 0;  // end of the doubled-speed window, physics seconds
  spire::Vector3 m_LedgeLastPosition;
  spire::Ref<spire::Transform> m_LastLedgeTransform;
  // Lowering over an edge, found on creation; may be absent.
  spire::Ref<DropToClimbAbility> m_Drop;
  float m_LastTime = 0;  // physics time of the last carry tick; 0 = never

  static constexpr const char* kJumpRightState = "Climb.Jump Right";
  static constexpr const char* kJumpLeftState = "Climb.Jump Left";

  bool TryEnterAbility() override;
  void OnEnterAbility() override;
  void FixedUpdateAbility() override;
  void OnExitAbility() override;
  std::string GetEnterState() override;

  void WallOnFeet();
  void InputControl();
  spire::Sequence ChangeClimbType(ClimbType type);
  void SetLeaveObject();     // the arrow lift carries the hero off the wall
  void ClearCurrentLedge();  // the held hold vanished

  // ---- side moves and turns
  bool CanClimbSide(float hordirection, bool canTurn);
  spire::Sequence FixCharacterPosition(spire::Vector3 target);
  spire::Sequence TurnCharacterOnLedge(float direction, float timeToFinish);
  void CheckToTurn();
  spire::Sequence InternalTurn(float angleDelta, std::string state);

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Awake() override;

 private:
  // The state this ability asked for last (what the Parts call "the state playing").
  bool Playing(const std::string& state) const { return m_CurrentStatePlaying == state; }
  AnimatorManager* Animators() const;
  void CarryWithMovingHold();
};

}  // namespace Tolmar::ThirdPersonSystem::ClimbingSystem
