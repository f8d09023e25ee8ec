/*
 * Registers the camera components in one call, with base classes ahead of the types derived from
 * them: AbstractFollowerCamera, then PivotRigCamera, then CameraController.
 */
#include "camera/CameraTypes.h"

#include "camera/AbstractFollowerCamera.h"
#include "camera/CameraController.h"
#include "camera/CameraFollower.h"
#include "camera/CameraFollowerEx.h"
#include "camera/PivotRigCamera.h"
#include "camera/ShakeCamera.h"

void RegisterCameraTypes() {
  CameraFollower::Register();
  CameraFollowerEx::Register();
  Brenvik::Core::ShakeCamera::Register();
  Tolmar::ThirdPersonSystem::Cameras::AbstractFollowerCamera::Register();
  Tolmar::ThirdPersonSystem::Cameras::PivotRigCamera::Register();
  Tolmar::ThirdPersonSystem::Cameras::CameraController::Register();
}
