/*
 * Moves the hero on the ground in one of two modes, chosen anew each tick. In strafe mode, used
 * while zooming or when set, he faces where the camera looks and the input axes feed the animator
 * directly; otherwise he turns towards the input and walks forward. Both modes end in the same
 * damped animator parameters, with root motion enabled for the ability. ApplyGroundTurn is shared
 * with CrouchAbility.
 */
#include "character/Locomotion.h"

#include "character/AnimatorManager.h"
#include "character/ThirdPersonSystem.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "input/InputManager.h"

#include <cmath>
#include <limits>

namespace Tolmar::ThirdPersonSystem {

using namespace spire;

Locomotion::Locomotion() {
  m_EnterState = "Grounded";
  m_TransitionDuration = 0.2f;
  m_FinishOnAnimationEnd = false;
  m_UseRootMotion = true;
  m_AllowCameraZoom = true;
  m_CustomCameraData = true;
}

void ApplyGroundTurn(Transform& t, float stationarySpeed, float movingSpeed, float forwardAmount,
                     float turnAmount, float deltaTime) {
  // The turn rate blends between the two speeds and scales with the angle still to go, so it eases
  // off as the hero lines up. With speeds 180 and 360, forward 0.5, turn 1 and a step of 0.02, the
  // rotation is 270 * 1 * 0.02 = 5.4.
  float speed = Mathf::Lerp(stationarySpeed, movingSpeed, forwardAmount);
  t.Rotate(Vector3::Up(), speed * turnAmount * deltaTime, Space::World);
}

bool Locomotion::TryEnterAbility() { return m_Engine && m_Engine->IsGrounded(); }

// A missing engine counts as a reason to leave, matching TryEnterAbility, which refuses to start
// without one.
bool Locomotion::TryExitAbility() { return !m_Engine || !m_Engine->IsGrounded(); }

void Locomotion::FixedUpdateAbility() {
  ThirdPersonSystem* engine = m_Engine.Get();
  InputManager* input = GetInput();
  if (!engine || !input) return;
  Transform& t = *transform();
  float dt = Time::DeltaTime();

  bool strafe = engine->IsZooming() || m_UseStrafeMovement;
  Vector3 v = strafe ? Vector3(input->Move().x, input->Move().y, 0) : input->RelativeInput();
  // Only long input is shortened: a diagonal (1, 1) becomes about (0.71, 0.71), so it is no faster
  // than straight movement, while a half-pushed stick keeps its smaller value.
  if (v.Magnitude() > 1) v = v.Normalized();

  if (strafe) {
    m_ForwardAmount = v.y;
    m_HorizontalAmount = v.x;
    SetState(m_StrafeState);
    if (Transform* camera = input->m_Camera.Get()) {
      Vector3 target = camera->Forward();
      // Flattened so that looking up or down does not tilt the hero.
      target.y = 0;
      target = target.Normalized();
      Vector3 velocity;  // a fresh smoothing step every tick
      Vector3 forward = Vector3::SmoothDamp(t.Forward(), target, velocity, 0.02f,
                                            std::numeric_limits<float>::infinity(), dt);
      // A camera pointing straight up or down leaves no horizontal direction, and a near-zero
      // vector cannot serve as a facing.
      if (forward.SqrMagnitude() > 1e-8f) t.SetForward(forward);
    }
  } else {
    SetState(m_EnterState);
    Vector3 local = t.InverseTransformDirection(v);
    // The angle is in radians from the hero's forward: 0 straight ahead, about 1.57 for input
    // directly to the right.
    m_TurnAmount = std::atan2(local.x, local.z);
    // No walking into walls; in the air the test does not apply.
    m_ForwardAmount = (FreeOnMove(input->RelativeInput()) || !engine->IsGrounded()) ? local.z : 0;
    ApplyGroundTurn(t, m_StationaryTurnSpeed, m_MovingTurnSpeed, m_ForwardAmount, m_TurnAmount, dt);
  }

  // Applied after the turn, so walking limits what the animator gets but not the turn rate: 0.8
  // becomes 0.5, while 0.3 stays.
  if (input->walkButton().IsPressed()) m_ForwardAmount = Mathf::Clamp(m_ForwardAmount, 0.0f, 0.5f);

  if (AnimatorManager* animator = m_AnimatorManager.Get()) {
    animator->SetForwardParameter(m_ForwardAmount, 0.1f);
    animator->SetTurnParameter(m_TurnAmount, 0.1f);
    animator->SetHorizontalParameter(m_HorizontalAmount, 0.1f);
  }
}

void Locomotion::VisitFields(FieldVisitor& v) {
  ThirdPersonAbility::VisitFields(v);
  v.Field("m_StationaryTurnSpeed", m_StationaryTurnSpeed);
  v.Field("m_MovingTurnSpeed", m_MovingTurnSpeed);
  v.Field("m_UseStrafeMovement", m_UseStrafeMovement);
  v.Field("m_StrafeState", m_StrafeState);
}

void Locomotion::Register() { TypeRegistry::Register<Locomotion, ThirdPersonAbility>("Locomotion"); }

}  // namespace Tolmar::ThirdPersonSystem
