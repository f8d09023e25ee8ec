#pragma once
// What the character core asks of a third-person camera rig: the framing asset an ability can
// swap in, and the two calls it makes on the rig when a scene carries one.

#include "engine/core/Resources.h"
#include "engine/core/Vector.h"

#include <memory>

namespace Tolmar::ThirdPersonSystem::Cameras {

// Camera framing, loaded from "Cameras/<name>.camera" ({"Offset": [x, y, z], "FieldOfView": 60}).
class CameraData : public spire::Resource {
 public:
  spire::Vector3 Offset;   // x, y: pivot position in the rig; z: camera distance (negative: behind)
  float FieldOfView = 60;  // degrees

  static void RegisterLoader();
};

// Implemented by the character camera rig; the core finds it among the scene's components.
class CharacterCameraRig {
 public:
  virtual ~CharacterCameraRig() = default;
  // Framing for the active ability; none restores the rig's default framing.
  virtual void SetCameraData(const std::shared_ptr<CameraData>& data) = 0;
  // Zooms for this tick; none means the rig's own zoom framing.
  virtual void ZoomCamera(const std::shared_ptr<CameraData>& data) = 0;
};

}  // namespace Tolmar::ThirdPersonSystem::Cameras
