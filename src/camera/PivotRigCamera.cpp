/*
 * Finds the rig's camera and pivot when the component wakes; derived cameras must run this Awake
 * before using either.
 */
#include "camera/PivotRigCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace Tolmar::ThirdPersonSystem::Cameras {

using namespace spire;

void PivotRigCamera::Awake() {
  m_Camera = GetComponentInChildren<Camera>();
  Camera* camera = m_Camera.Get();
  if (!camera) {
    Log::Error("PivotRigCamera: {} has no camera among its children", gameObject()->Name());
    // Leaves m_Pivot unassigned as well, so derived code has to check both references before use.
    return;
  }
  m_Pivot = camera->transform()->Parent();
}

void PivotRigCamera::VisitFields(FieldVisitor& v) {
  AbstractFollowerCamera::VisitFields(v);
  v.Field("m_LastTargetPosition", m_LastTargetPosition);
}

void PivotRigCamera::Register() {
  TypeRegistry::Register<PivotRigCamera, AbstractFollowerCamera>("PivotRigCamera");
}

}  // namespace Tolmar::ThirdPersonSystem::Cameras
