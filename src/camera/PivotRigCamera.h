#pragma once
// A follower camera built as a rig: the rig object follows the target, a pivot child turns for
// the pitch, and the camera below the pivot sits at a distance along the pivot's forward axis.
// Its creation step finds the camera among the rig's children and takes its parent as the pivot.

#include "camera/AbstractFollowerCamera.h"
#include "engine/core/Vector.h"

namespace spire {
class Camera;
}

namespace Tolmar::ThirdPersonSystem::Cameras {

class PivotRigCamera : public AbstractFollowerCamera {
 public:
  spire::Ref<spire::Camera> m_Camera;    // the camera among the rig's children
  spire::Ref<spire::Transform> m_Pivot;  // the camera's parent
  spire::Vector3 m_LastTargetPosition;

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Awake() override;
};

}  // namespace Tolmar::ThirdPersonSystem::Cameras
