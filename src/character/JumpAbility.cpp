/*
 * Offers two kinds of jump, chosen by whether there is moving input at entry. A moving jump sets
 * the body's velocity directly and ends on landing; a jump in place hands the motion to the
 * animation through the root motion flags. Those flags also steer GetEnterState and
 * TryExitAbility, so OnExitAbility must clear them before the next jump.
 */
#include "character/JumpAbility.h"

#include "character/ThirdPersonSystem.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "input/InputManager.h"

namespace Tolmar::ThirdPersonSystem {

using namespace spire;

JumpAbility::JumpAbility() {
  m_EnterState = "Air.Jump";
  m_TransitionDuration = 0.1f;
  m_FinishOnAnimationEnd = true;
  m_UseRootMotion = false;
}

bool JumpAbility::InputMoving() const {
  InputManager* input = GetInput();
  return input && IsMoving(input->RelativeInput());
}

bool JumpAbility::TryEnterAbility() {
  InputManager* input = GetInput();
  return input && m_Engine && input->jumpButton().WasPressed() && m_Engine->IsGrounded();
}

std::string JumpAbility::GetEnterState() {
  // The root motion flag is tested too, so a jump begun in place keeps its state even if the
  // player starts to move.
  return (!InputMoving() || m_UseRootMotion) ? m_StationaryJumpState : m_EnterState;
}

void JumpAbility::OnEnterAbility() {
  ThirdPersonSystem* engine = m_Engine.Get();
  InputManager* input = GetInput();
  if (!InputMoving()) {
    m_UseRootMotion = true;
    m_UseVerticalRootMotion = true;
  } else if (engine && input) {
    // The order matters: DoJump sets the upward speed, the rotation points the hero along the
    // input, and AddVelocityToJump then reads that new forward and keeps the upward speed.
    DoJump(jumpPower);
    transform()->SetRotation(GetRotationFromDirection(input->RelativeInput()));
    AddVelocityToJump();
    // The next ground test must not catch the hero at take-off.
    engine->GroundCheckDistance(0.01f);
    // Cleared by hand, as TryExitAbility would otherwise end a moving jump while the hero still
    // counts as grounded.
    engine->IsGrounded(false);
  }
  ThirdPersonAbility::OnEnterAbility();
}

// A jump in place never leaves through this test, because its root motion flag stays set until
// exit.
bool JumpAbility::TryExitAbility() { return m_Engine && m_Engine->IsGrounded() && !m_UseRootMotion; }

void JumpAbility::OnExitAbility() {
  ThirdPersonAbility::OnExitAbility();
  m_UseRootMotion = false;
  m_UseVerticalRootMotion = false;
}

void JumpAbility::DoJump(float power) {
  Rigidbody* body = m_Engine ? m_Engine->m_Rigidbody() : nullptr;
  if (!body) return;
  Vector3 v = body->Velocity();
  v.y = power;
  body->SetVelocity(v);
}

void JumpAbility::AddVelocityToJump() {
  Rigidbody* body = m_Engine ? m_Engine->m_Rigidbody() : nullptr;
  if (!body) return;
  Vector3 f = transform()->Forward();
  // Facing (0.6, 0, 0.8) at speed 7 with 6 upward gives (4.2, 6, 5.6). If the way is blocked, the
  // velocity left by DoJump stands.
  Vector3 h(f.x * speedOnJump, body->Velocity().y, f.z * speedOnJump);
  if (FreeOnMove(h)) body->SetVelocity(h);
}

void JumpAbility::VisitFields(FieldVisitor& v) {
  ThirdPersonAbility::VisitFields(v);
  v.Field("jumpPower", jumpPower);
  v.Field("speedOnJump", speedOnJump);
  v.Field("m_StationaryJumpState", m_StationaryJumpState);
}

void JumpAbility::Register() { TypeRegistry::Register<JumpAbility, ThirdPersonAbility>("JumpAbility"); }

}  // namespace Tolmar::ThirdPersonSystem
