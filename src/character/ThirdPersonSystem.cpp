/*
 * Runs the hero's physics step and decides which ability is active. Each tick tests the ground,
 * corrects the vertical speed, ticks the active ability and then settles the camera zoom.
 * Abilities enter through OnTryEnterAbility and leave through ExitActiveAbility; both change the
 * one slot that OnAnimatorMove reads to decide how far the animation drives the body. Awake must
 * run before any scaling, since it records the capsule shape and material that are restored later.
 */
#include "character/ThirdPersonSystem.h"

#include "character/ThirdPersonAbility.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "input/InputManager.h"

#include <algorithm>
#include <cmath>

namespace Tolmar::ThirdPersonSystem {

using namespace spire;

namespace {

// The character camera rig of the scene, if one exists: the first component that implements it.
Component* FindCameraRig(World* world) {
  if (!world) return nullptr;
  for (const auto& object : world->Objects()) {
    // Rigs on inactive objects are passed over, and since Awake searches only once, they are not
    // picked up later.
    if (!object || !object->ActiveInHierarchy()) continue;
    for (const auto& c : object->Components())
      if (dynamic_cast<Cameras::CharacterCameraRig*>(c.get())) return c.get();
  }
  return nullptr;
}

}  // namespace

void ThirdPersonSystem::Awake() {
  rigidbody_ = GetComponent<Rigidbody>();
  animator_ = GetComponent<Animator>();
  capsule_ = GetComponent<CapsuleCollider>();
  m_InputManager = GetComponent<Tolmar::ThirdPersonSystem::InputManager>();
  cameraController_ = FindCameraRig(GetWorld());

  // ScaleCapsule multiplies these recorded values rather than the current ones, so repeated calls
  // do not compound.
  if (CapsuleCollider* capsule = capsule_.Get()) {
    _capsuleOriginCenter = capsule->Center();
    _capsuleOriginHeight = capsule->Height();
    capsuleOriginalMaterial = capsule->SharedMaterial();
  }
  isSequencePlaying_ = false;
  groundCheckDistance_ = m_GroundCheckDistance;
  // Keeps collisions from tipping the hero over; its rotation is set through the transform
  // instead.
  if (Rigidbody* body = rigidbody_.Get()) body->SetConstraints(RigidbodyConstraints::FreezeRotation);
}

ThirdPersonAbility* ThirdPersonSystem::ActiveAbility() const { return m_ActiveAbility.Get(); }

Cameras::CharacterCameraRig* ThirdPersonSystem::CamController() const {
  // The rig is held as a Component, so its interface is recovered by a cast; the result is null
  // when no rig was found.
  return dynamic_cast<Cameras::CharacterCameraRig*>(cameraController_.Get());
}

void ThirdPersonSystem::FixedUpdate() {
  // Comes first because the gravity branch and the abilities' IsGrounded tests rely on this tick's
  // result.
  CheckGround();
  if (isGrounded_)
    HandleGrounded();
  else
    ApplyAirborneGravity();

  if (m_AlwaysZoomCamera) isZomming = true;
  Cameras::CharacterCameraRig* camera = CamController();

  if (ThirdPersonAbility* ability = m_ActiveAbility.Get()) {
    ability->FixedUpdateAbility();
    // The ability may have ended (or been replaced) inside its own tick.
    ability = m_ActiveAbility.Get();
    if (ability) {
      if (ability->CustomCameraData() && camera) camera->SetCameraData(ability->CameraData());
      // An ability that forbids zoom gets the camera back with its own data if zoom was on, then
      // the return skips reading the button. With m_AlwaysZoomCamera the flag is raised again
      // above, so this repeats on each tick.
      if (!ability->AllowCameraZoom()) {
        if (isZomming && camera) camera->SetCameraData(ability->CameraData());
        isZomming = false;
        return;
      }
    }
  }
  if (isZomming && camera) camera->ZoomCamera(nullptr);
  Tolmar::ThirdPersonSystem::InputManager* input = m_InputManager.Get();
  // Read after the flag has been used, so a button press starts the zoom on the next tick.
  isZomming = (input && input->zoomButton().IsPressed()) || m_AlwaysZoomCamera;
}

// The ray starts 0.1 above the position, so the default length of 0.35 reaches 0.25 below it. The
// comparison is strict: a slope of exactly the limit does not count as ground, and then the normal
// falls back to straight up.
void ThirdPersonSystem::CheckGround() {
  RaycastHit hit;
  Vector3 origin = transform()->Position() + Vector3::Up() * 0.1f;
  bool found = Physics::Raycast(origin, Vector3::Down(), hit, groundCheckDistance_, m_GroundMask);
  if (found && hit.normal.y > std::cos(m_MaxAngleSlope * Mathf::kDeg2Rad)) {
    isGrounded_ = true;
    groundNormal_ = hit.normal;
  } else {
    isGrounded_ = false;
    groundNormal_ = Vector3::Up();
  }
}

void ThirdPersonSystem::ApplyAirborneGravity() {
  Rigidbody* body = rigidbody_.Get();
  if (!body) return;
  // With gravity switched off no extra force is added, and the ground ray gets its full length
  // back.
  if (!body->UseGravity()) {
    groundCheckDistance_ = m_GroundCheckDistance;
    return;
  }
  if (!m_ApplyExtraGravity) return;
  Vector3 gravity = Physics::Gravity();
  // The engine already applies gravity once, so only the difference is added: with a multiplier of
  // 2 and gravity -9.81 that is another -9.81 per unit of mass. Below an upward speed of 2 the ray
  // has its full length; above, 0.01 ends it 0.09 over the feet.
  body->AddForce((gravity * m_GravityMultiplier - gravity) * body->Mass(), ForceMode::Force);
  // While rising fast the ground must not catch the hero.
  groundCheckDistance_ = body->Velocity().y < 2 ? m_GroundCheckDistance : 0.01f;
}

void ThirdPersonSystem::HandleGrounded() {
  Rigidbody* body = rigidbody_.Get();
  if (!body || !body->UseGravity()) return;
  Vector3 v = body->Velocity();
  // On the ground an upward speed of 3 becomes 0 and a fall of -60 becomes -50. This runs before
  // the active ability's tick, so an upward speed set there survives the step.
  v.y = Mathf::Clamp(v.y, -50.0f, 0.0f);
  body->SetVelocity(v);
}

void ThirdPersonSystem::SetBehavioursEnabled(bool enabled) {
  for (const auto& behaviour : m_BehavioursToDisable)
    if (Component* c = behaviour.Get()) c->SetEnabled(enabled);
}

// The order matters. The old ability exits before the new one enters, because its exit resets the
// capsule scale and would otherwise undo the newcomer's. The slot is filled before OnEnterAbility,
// so code called from there already finds the new ability active.
void ThirdPersonSystem::EnterAbility(ThirdPersonAbility* ability) {
  if (!ability) return;
  SetBehavioursEnabled(false);
  if (ThirdPersonAbility* active = m_ActiveAbility.Get()) active->OnExitAbility();
  m_ActiveAbility = ability;
  ability->OnEnterAbility();
  OnAnyAbilityEnters.Invoke();
}

void ThirdPersonSystem::OnTryEnterAbility(ThirdPersonAbility* ability) {
  if (!ability) return;
  if (!m_ActiveAbility.Get()) {
    EnterAbility(ability);
    return;
  }
  // Copy: entering changes the slot, and each entry is compared with the holder of that moment.
  std::vector<Ref<ThirdPersonAbility>> ignore = ability->IgnoreAbilities;
  // The loop goes on after a match; the remaining entries are then compared with the new holder.
  for (const auto& entry : ignore) {
    ThirdPersonAbility* active = m_ActiveAbility.Get();
    if (entry.Get() && entry.Get() == active) EnterAbility(ability);
  }
}

void ThirdPersonSystem::ExitActiveAbility(ThirdPersonAbility* ability) {
  ThirdPersonAbility* active = m_ActiveAbility.Get();
  // A late request from an ability that has already been replaced must not end its successor.
  if (!active || active != ability) return;
  active->OnExitAbility();
  m_ActiveAbility = nullptr;
  SetBehavioursEnabled(true);
  if (CapsuleCollider* capsule = capsule_.Get()) capsule->SetSharedMaterial(capsuleOriginalMaterial);
  // Raised last, when the slot is empty and the material restored, so a listener may start another
  // ability.
  OnAnyAbilityExits.Invoke();
}

void ThirdPersonSystem::ExitActiveAbility() { ExitActiveAbility(m_ActiveAbility.Get()); }

void ThirdPersonSystem::ScaleCapsule(float scale) {
  CapsuleCollider* capsule = capsule_.Get();
  if (!capsule) return;
  // Centre and height shrink together so the capsule's bottom stays put: centre 0.9 and height 1.8
  // at scale 0.6 become 0.54 and 1.08, with the bottom at 0 both times.
  capsule->SetCenter(_capsuleOriginCenter * scale);
  capsule->SetHeight(_capsuleOriginHeight * scale);
}

void ThirdPersonSystem::OnAnimatorMove() {
  ThirdPersonAbility* ability = m_ActiveAbility.Get();
  bool useRoot = ability && ability->UseRootMotion();
  bool useVertical = ability && ability->UseVerticalRootMotion();
  bool useRotation = ability && ability->UseRotationRootMotion();
  Vector3 multiplier = ability ? ability->RootMotionMultiplier() : Vector3::One();

  Animator* animator = animator_.Get();
  Rigidbody* body = rigidbody_.Get();
  float dt = Time::DeltaTime();
  // Leaves the velocity alone when root motion is off. The dt test prevents a division by zero
  // below, and rotation root motion also depends on getting past this line.
  if (!useRoot || !animator || !body || Mathf::Approximately(dt, 0.0f)) return;

  Vector3 d = animator->DeltaPosition();
  Vector3 v = body->Velocity();
  // Movement per step becomes speed: 0.04 m in 0.02 s is 2 m/s. Unless the ability asks for
  // vertical root motion, the body's own vertical speed is kept so that gravity continues.
  float vertical = useVertical ? multiplier.y * d.y / dt : v.y;
  body->SetVelocity({multiplier.x * d.x / dt, vertical, multiplier.z * d.z / dt});
  if (useRotation) transform()->SetRotation(transform()->Rotation() * animator->DeltaRotation());
}

void ThirdPersonSystem::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("m_GroundMask", m_GroundMask);
  v.Field("m_GroundCheckDistance", m_GroundCheckDistance);
  v.Field("m_MaxAngleSlope", m_MaxAngleSlope);
  v.Field("m_ApplyExtraGravity", m_ApplyExtraGravity);
  v.Field("m_GravityMultiplier", m_GravityMultiplier);
  v.Field("m_AlwaysZoomCamera", m_AlwaysZoomCamera);
  v.Field("m_BehavioursToDisable", m_BehavioursToDisable);
}

void ThirdPersonSystem::Register() {
  TypeRegistry::Register<ThirdPersonSystem, Component>("ThirdPersonSystem");
}

}  // namespace Tolmar::ThirdPersonSystem
