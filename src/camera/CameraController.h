#pragma once
// The character's third-person camera rig. In the physics tick it follows the target, turns
// with the look input (yaw on the rig, pitch on the pivot, with recoil) and eases the pivot's
// offset and the field of view toward the current camera data. In the late frame tick it keeps
// the camera out of walls: a cast from the pivot toward the camera's resting place pulls the
// camera in front of the nearest wall (within about clipSpeed) and lets it back out when the
// way is clear (within about m_TransitionSmooth).
//
// Camera data come from the active ability (SetCameraData) or from a zoom, which is a per-tick
// request: ZoomCamera blocks SetCameraData until the next camera-data step clears it.

#include "camera/PivotRigCamera.h"
#include "character/CameraData.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/physics/RaycastHit.h"

#include <any>
#include <memory>
#include <string>

namespace Tolmar::ThirdPersonSystem::Cameras {

class CameraController : public PivotRigCamera, public CharacterCameraRig {
 public:
  // ---- template settings
  float m_MoveSpeed = 10;           // follow rate: fraction per second of the way to the target
  float m_TurnSpeed = 1.5f;         // degrees per unit of look input per tick
  float m_TurnSmoothing = 15;       // 0: turn at once
  float m_MaxPitch = 60;            // degrees, looking down
  float m_MinPitch = 45;            // degrees, looking up
  bool m_HideCursor = false;        // desktop: no cursor lock here; kept for the template
  float m_TransitionSmooth = 0.1f;  // seconds: framing changes, and the way back out of a wall
  bool useStandardInput = true;     // read the look input from the named axes below
  std::string TurnXInput = "Mouse X";
  std::string TurnYInput = "Mouse Y";
  spire::LayerMask m_ClipLayers{0xFFFF7FFFu};  // every layer but 15 (the character)
  float clipSpeed = 0.05f;                     // seconds to move in front of a wall
  float sphereCastRadius = 0.1f;
  std::shared_ptr<CameraData> m_DefaultCameraData;
  std::shared_ptr<CameraData> m_DefaultZoomCameraData;

  // ---- runtime
  float m_LookAngle = 0, m_TiltAngle = 0;  // degrees
  spire::Vector3 m_PivotEulers;
  spire::Quaternion m_PivotTargetRot, m_TransformTargetRot;
  spire::Vector2 TurnAxis;  // look input of this tick
  spire::Vector3 m_CameraCurrentLocalPosition;
  std::shared_ptr<CameraData> CurrentCameraData;
  bool IsZomming = false;
  float Recoil = 0, recoilToUse = 0, returnRecoilVelocity = 0;
  spire::Vector3 initialPosition;
  spire::Quaternion initialRotation;
  std::shared_ptr<CameraData> initialCamera;
  // Running velocities of the framing and clip easing, kept from tick to tick: restarted at zero
  // every tick, each easing would move a fixed share of the way per frame (about 15 % for the
  // clip), three times slower than its smoothing time says and faster at a lower frame rate.
  spire::Vector3 pivotVelocity_, clipVelocity_;
  float fieldOfViewVelocity_ = 0;

  spire::Camera* MainCamera() const { return m_Camera.Get(); }

  void SetCameraData(const std::shared_ptr<CameraData>& data) override;
  void ZoomCamera(const std::shared_ptr<CameraData>& data) override;
  void AddRecoil(float amount) { Recoil = amount; }
  // The "Restart" handler: back to the recorded start, default framing.
  void Initialize(spire::GameObject* target, const std::any& value);

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void FollowTarget(float deltaTime) override;

 private:
  void HandleRotationMovement(float deltaTime);
  void UpdateCameraData(float deltaTime);
  void ClipProtection(float deltaTime);
  // Hits that stop the camera: never triggers, never the target's own colliders.
  bool CountsForClip(const spire::RaycastHit& hit) const;
  const CameraData& Framing() const;
};

}  // namespace Tolmar::ThirdPersonSystem::Cameras
