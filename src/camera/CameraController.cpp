/*
 * Runs the rig in two stages that share the current framing, read through Framing(). The physics
 * tick turns the rig and pivot and eases the pivot and field of view; the late tick then places
 * the camera itself. The framing's offset is split between them: x and y move the pivot, z sets
 * the camera's depth below it. Running angles, recoil and easing velocities carry over from tick
 * to tick, and the "Restart" event resets the angles and framing velocities. A missing camera or
 * pivot only skips the steps that need it.
 */
#include "camera/CameraController.h"

#include "character/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tolmar::ThirdPersonSystem::Cameras {

using namespace spire;

namespace {
constexpr float kRecoilBlend = 0.1f;       // per tick, of the recoil in use
constexpr float kRecoilReturnTime = 0.1f;  // seconds for the recoil to settle
constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();
}  // namespace

// The reference points at the object CurrentCameraData holds, so don't keep it across
// SetCameraData or ZoomCamera, which may release that object.
const CameraData& CameraController::Framing() const {
  static const CameraData kNone;  // no asset at all: the camera sits on the pivot
  return CurrentCameraData ? *CurrentCameraData : kNone;
}

void CameraController::Awake() {
  // The base step has to come first: it finds the camera and pivot that the lines below read.
  PivotRigCamera::Awake();
  if (Transform* pivot = m_Pivot.Get()) {
    m_PivotEulers = pivot->EulerAngles();
    m_PivotTargetRot = pivot->LocalRotation();
  }
  m_TransformTargetRot = transform()->LocalRotation();
  CurrentCameraData = m_DefaultCameraData;
  initialPosition = transform()->Position();
  initialRotation = transform()->LocalRotation();
  initialCamera = CurrentCameraData;
  // The handler captures a Ref instead of a bare this pointer and checks it on each event, so an
  // empty reference makes it do nothing.
  Ref<CameraController> self(this);
  GlobalEvents::AddEvent("Restart", [self](GameObject* target, const std::any& value) {
    if (CameraController* camera = self.Get()) camera->Initialize(target, value);
  });
}

void CameraController::Start() {
  PivotRigCamera::Start();
  // ClipProtection eases this stored position and writes it to the camera, so it has to start at
  // the framing's depth; otherwise the first frames would glide in from whatever the field held.
  m_CameraCurrentLocalPosition = {0, 0, Framing().Offset.z};
}

void CameraController::FollowTarget(float deltaTime) {
  Transform* target = m_Target.Get();
  if (!target) return;
  // Closes a share of the remaining gap per call: with m_MoveSpeed 10 and a 0.02 s step the factor
  // is 0.2, a fifth of the way. The clamp stops a step longer than 0.1 s from overshooting the
  // target.
  transform()->SetPosition(
      Vector3::Lerp(transform()->Position(), target->Position(), Mathf::Clamp01(m_MoveSpeed * deltaTime)));
}

void CameraController::FixedUpdate() {
  PivotRigCamera::FixedUpdate();
  const float dt = Time::DeltaTime();
  HandleRotationMovement(dt);
  UpdateCameraData(dt);
}

void CameraController::LateUpdate() {
  // With the LateUpdate type the base call moves the rig, so it has to run before the walls are
  // tested from the rig's new position.
  PivotRigCamera::LateUpdate();
  ClipProtection(Time::DeltaTime());
}

void CameraController::HandleRotationMovement(float dt) {
  // Look input is not scaled by dt, so without this check a call at time scale zero would still
  // turn the view.
  if (Time::TimeScale() == 0) return;
  if (useStandardInput) TurnAxis = {Input::GetAxis(TurnXInput), Input::GetAxis(TurnYInput)};
  // AddRecoil sets Recoil in one jump, and this value chases it by a tenth of the gap per tick.
  // From 0 with Recoil at 1, the first tick gives 0.1.
  recoilToUse = Mathf::Lerp(recoilToUse, Recoil, kRecoilBlend);
  // Recoil also dulls the look input: at 0.1 the factor is 0.7, and from 0.3 upward it stays at
  // 0.1, so the player keeps a little control.
  const float k = Mathf::Clamp(1 - 3 * recoilToUse, 0.1f, 1.0f);

  m_LookAngle += k * TurnAxis.x * m_TurnSpeed;
  m_TransformTargetRot = Quaternion::Euler(0, m_LookAngle, 0);
  // A smaller tilt looks up, so both recoil and positive vertical input are subtracted. m_MinPitch
  // is stored as a positive size and negated here: the defaults allow -45 to 60. Clamping the
  // running angle keeps input beyond a limit from piling up and having to be undone later.
  m_TiltAngle =
      Mathf::Clamp(m_TiltAngle - (recoilToUse + k * TurnAxis.y * m_TurnSpeed), -m_MinPitch, m_MaxPitch);
  m_PivotTargetRot = Quaternion::Euler(m_TiltAngle, m_PivotEulers.y, m_PivotEulers.z);

  Transform* pivot = m_Pivot.Get();
  // Only the transforms are eased; the angles above have already taken the full input. Zero needs
  // its own branch, since a Slerp factor of 0 would leave the view where it is.
  if (m_TurnSmoothing > 0) {
    if (pivot)
      pivot->SetLocalRotation(
          Quaternion::Slerp(pivot->LocalRotation(), m_PivotTargetRot, m_TurnSmoothing * dt));
    transform()->SetLocalRotation(
        Quaternion::Slerp(transform()->LocalRotation(), m_TransformTargetRot, m_TurnSmoothing * dt));
  } else {
    if (pivot) pivot->SetLocalRotation(m_PivotTargetRot);
    transform()->SetLocalRotation(m_TransformTargetRot);
  }
  // Recoil decays after it has been blended in, so a fresh kick acts at full size for one tick
  // before it starts to settle.
  Recoil = Mathf::SmoothDamp(Recoil, 0, returnRecoilVelocity, kRecoilReturnTime, kNoSpeedLimit, dt);
}

void CameraController::UpdateCameraData(float dt) {
  const CameraData& data = Framing();
  if (Transform* pivot = m_Pivot.Get()) {
    // z stays 0 on the pivot because ClipProtection applies the depth to the camera; adding it
    // here would count it twice.
    pivot->SetLocalPosition(Vector3::SmoothDamp(pivot->LocalPosition(), {data.Offset.x, data.Offset.y, 0},
                                                pivotVelocity_, m_TransitionSmooth, kNoSpeedLimit, dt));
  }
  if (Camera* camera = m_Camera.Get()) {
    camera->fieldOfView = Mathf::SmoothDamp(camera->fieldOfView, data.FieldOfView, fieldOfViewVelocity_,
                                            m_TransitionSmooth, kNoSpeedLimit, dt);
  }
  // Clearing the flag doesn't bring the old framing back: the zoom data stay current until
  // SetCameraData is called. A zoom is held by calling ZoomCamera again each tick.
  IsZomming = false;
}

bool CameraController::CountsForClip(const RaycastHit& hit) const {
  Collider* collider = hit.collider.Get();
  if (!collider || collider->IsTrigger()) return false;
  Transform* target = m_Target.Get();
  // Without this test the hero's own colliders between the cast's origin and the camera would pull
  // it in on him. With no target, any solid collider counts.
  return !(target && collider->transform()->IsChildOf(target));
}

void CameraController::ClipProtection(float dt) {
  Transform* pivot = m_Pivot.Get();
  Camera* camera = m_Camera.Get();
  if (!pivot || !camera) return;
  const CameraData& data = Framing();
  const float distance = std::fabs(data.Offset.z);
  // The cast starts on the rig's own axis at the framing's height, without the sideways offset.
  // With Offset.z at -3 and a near plane of 0.1, the resting point lies 2.9 behind the pivot.
  Vector3 origin = transform()->Position() + Vector3::Up() * data.Offset.y;
  Vector3 resting = pivot->Position() + pivot->Forward() * (data.Offset.z + camera->nearClipPlane);

  // When the starting sphere already touches something other than the target, the test falls back
  // to a thin ray from the rig's own position. For a distance of 3 and radius 0.1 the ray reaches
  // 2.9, the sphere cast 3.1.
  bool startsInside = false;
  for (Collider* c :
       Physics::OverlapSphere(origin, sphereCastRadius, m_ClipLayers, QueryTriggerInteraction::Ignore)) {
    Transform* target = m_Target.Get();
    if (!(target && c->transform()->IsChildOf(target))) startsInside = true;
  }
  std::vector<RaycastHit> hits;
  if (startsInside) {
    origin = transform()->Position();
    hits = Physics::RaycastAll(origin, (resting - origin).Normalized(), distance - sphereCastRadius,
                               m_ClipLayers);
  } else {
    hits = Physics::SphereCastAll(origin, sphereCastRadius, (resting - origin).Normalized(),
                                  distance + sphereCastRadius, m_ClipLayers);
  }
  // Worked out after the branch because origin may have changed; hit distances below must be
  // measured from the origin the cast used.
  const Vector3 direction = (resting - origin).Normalized();
  // Sorted by distance so that the first hit passing CountsForClip is the nearest one, and the
  // loop can stop there.
  std::sort(hits.begin(), hits.end(),
            [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });

  Vector3 target{0, 0, data.Offset.z};
  float smooth = m_TransitionSmooth;
  for (const RaycastHit& hit : hits) {
    if (!CountsForClip(hit)) continue;
    // Backs off from the hit by the radius, so a hit at 2 with radius 0.1 gives a point 1.9 along
    // the cast. It is converted to pivot space because the camera's local position is what gets
    // written.
    target = pivot->InverseTransformPoint(origin + direction * (hit.distance - sphereCastRadius));
    smooth = clipSpeed;
    break;
  }
  m_CameraCurrentLocalPosition =
      Vector3::SmoothDamp(m_CameraCurrentLocalPosition, target, clipVelocity_, smooth, kNoSpeedLimit, dt);
  camera->transform()->SetLocalPosition(m_CameraCurrentLocalPosition);
}

void CameraController::SetCameraData(const std::shared_ptr<CameraData>& data) {
  // A call during a zoom is dropped, not queued, so the caller has to repeat it once the flag is
  // cleared.
  if (IsZomming) return;
  CurrentCameraData = data ? data : m_DefaultCameraData;
}

void CameraController::ZoomCamera(const std::shared_ptr<CameraData>& data) {
  IsZomming = true;
  CurrentCameraData = data ? data : m_DefaultZoomCameraData;
}

void CameraController::Initialize(GameObject* /*target*/, const std::any& /*value*/) {
  transform()->SetPosition(initialPosition);
  transform()->SetRotation(Quaternion::Identity());
  // The rotation step rebuilds its targets from these two angles, so they must be zeroed or the
  // old view would return on the next tick.
  m_LookAngle = 0;
  m_TiltAngle = 0;
  m_TransformTargetRot = initialRotation;
  SetCameraData(initialCamera);
  // Leftover speed from the previous run would otherwise carry into the first easing steps.
  pivotVelocity_ = clipVelocity_ = Vector3::Zero();
  fieldOfViewVelocity_ = 0;
}

void CameraController::VisitFields(FieldVisitor& v) {
  PivotRigCamera::VisitFields(v);
  v.Field("m_MoveSpeed", m_MoveSpeed);
  v.Field("m_TurnSpeed", m_TurnSpeed);
  v.Field("m_TurnSmoothing", m_TurnSmoothing);
  v.Field("m_MaxPitch", m_MaxPitch);
  v.Field("m_MinPitch", m_MinPitch);
  v.Field("m_HideCursor", m_HideCursor);
  v.Field("m_TransitionSmooth", m_TransitionSmooth);
  v.Field("useStandardInput", useStandardInput);
  v.Field("TurnXInput", TurnXInput);
  v.Field("TurnYInput", TurnYInput);
  v.Field("m_ClipLayers", m_ClipLayers);
  v.Field("clipSpeed", clipSpeed);
  v.Field("sphereCastRadius", sphereCastRadius);
  v.Field("m_DefaultCameraData", m_DefaultCameraData);
  v.Field("m_DefaultZoomCameraData", m_DefaultZoomCameraData);
  // Awake leaves both angles alone, so values set through these fields carry into the first
  // rotation step.
  v.Field("m_LookAngle", m_LookAngle);
  v.Field("m_TiltAngle", m_TiltAngle);
  v.Field("TurnAxis", TurnAxis);
}

void CameraController::Register() {
  TypeRegistry::Register<CameraController, PivotRigCamera>("CameraController");
}

}  // namespace Tolmar::ThirdPersonSystem::Cameras
