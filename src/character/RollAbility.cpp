/*
 * Rolls the grounded hero forward at a set speed. A button press claims the active slot, entering
 * shrinks the capsule and turns the hero towards the input, and each physics tick then rewrites
 * the body's velocity along the hero's forward. The input is read on entry only, so steering
 * during the roll has no effect here.
 */
#include "character/RollAbility.h"

#include "character/ThirdPersonSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "input/InputManager.h"

namespace Tolmar::ThirdPersonSystem {

using namespace spire;

RollAbility::RollAbility() {
  m_EnterState = "Roll";
  m_TransitionDuration = 0.1f;
  // The base driver ends the roll with its state, so TryExitAbility only has to watch for lost
  // ground.
  m_FinishOnAnimationEnd = true;
  // With root motion on, OnAnimatorMove would overwrite the velocity set in FixedUpdateAbility.
  m_UseRootMotion = false;
}

void RollAbility::Awake() {
  ThirdPersonAbility::Awake();
  m_AudioSource = GetComponent<AudioSource>();
}

bool RollAbility::TryEnterAbility() {
  InputManager* input = GetInput();
  return input && m_Engine && input->rollButton().WasPressed() && m_Engine->IsGrounded();
}

void RollAbility::OnEnterAbility() {
  ThirdPersonAbility::OnEnterAbility();
  if (ThirdPersonSystem* engine = m_Engine.Get()) engine->ScaleCapsule(m_CapsuleScale);
  InputManager* input = GetInput();
  // Without input the hero keeps its facing; a zero direction would give yaw 0 and snap it to
  // world forward.
  if (input && IsMoving(input->RelativeInput()))
    transform()->SetRotation(GetRotationFromDirection(input->RelativeInput()));
}

void RollAbility::FixedUpdateAbility() {
  Rigidbody* body = m_Engine ? m_Engine->m_Rigidbody() : nullptr;
  if (!body) return;
  Vector3 v = transform()->Forward() * speedOnRolling;
  // Keeps the current vertical speed, so gravity still acts during the roll.
  v.y = body->Velocity().y;
  // When the way is blocked the velocity is left as it is, not set to zero.
  if (FreeOnMove(v.Normalized())) body->SetVelocity(v);
}

bool RollAbility::TryExitAbility() { return !m_Engine || !m_Engine->IsGrounded(); }

void RollAbility::OnExitAbility() {
  ThirdPersonAbility::OnExitAbility();
  if (ThirdPersonSystem* engine = m_Engine.Get()) engine->ScaleCapsule(1);
  if (AudioSource* source = m_AudioSource.Get()) source->clip = nullptr;
}

void RollAbility::PlayRollSound() {
  AudioSource* source = m_AudioSource.Get();
  if (!rollClip || !source) return;
  source->clip = rollClip;
  source->Play();
}

void RollAbility::VisitFields(FieldVisitor& v) {
  ThirdPersonAbility::VisitFields(v);
  v.Field("speedOnRolling", speedOnRolling);
  v.Field("m_CapsuleScale", m_CapsuleScale);
  v.Field("rollClip", rollClip);
}

void RollAbility::Register() {
  TypeRegistry::Register<RollAbility, ThirdPersonAbility>("RollAbility")
      .Method("PlayRollSound", &RollAbility::PlayRollSound);
}

}  // namespace Tolmar::ThirdPersonSystem
