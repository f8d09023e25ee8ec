#pragma once
// What one frame draws, built by the render subsystem from the scene and executed by the GL
// backend: per camera, batches of identical mesh + material pairs, each drawing a run of
// instances from one shared instance list. Pointers are valid for the frame only.

#include "engine/core/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <vector>

namespace spire {

struct DrawBatch {
  Mesh* mesh = nullptr;
  Material* material = nullptr;
  std::uint32_t firstInstance = 0, instanceCount = 0;
};

struct CameraPlan {
  Matrix4x4 view, projection, viewProjection;
  Vector3 position;
  Rect pixelRect;
  CameraClearFlags clear = CameraClearFlags::Skybox;
  Color background;
  Material* sky = nullptr;         // drawn first when the camera clears to the sky
  std::vector<DrawBatch> batches;  // opaque first, then transparent back to front
};

// The sun's shadow map: the opaque batches of the first camera drawn into a depth map from the
// light, over a square of the world in front of that camera.
struct ShadowPlan {
  bool on = false;
  int size = 1024;           // map width and height in texels
  Matrix4x4 viewProjection;  // world to the light's clip space
  float strength = 0.7f;     // how much of the sunlight a shadow takes away
  std::vector<DrawBatch> casters;
};

struct FramePlan {
  std::vector<DrawInstance> instances;
  std::vector<CameraPlan> cameras;
  Vector3 toLight = {0, 1, 0};        // unit vector towards the main light
  Color lightColor = Color::Black();  // colour × intensity; black without a light
  Color ambient;
  bool fog = false;
  Color fogColor;
  float fogStart = 0, fogEnd = 1;
  float time = 0;  // game seconds, for animated shaders
  ShadowPlan shadow;
  void Clear() {
    instances.clear();
    cameras.clear();
    shadow.on = false;
    shadow.casters.clear();
  }
};

// Counts of the last rendered frame.
struct RenderStats {
  int cameras = 0;
  int renderers = 0;         // enabled renderers in the world
  int visibleRenderers = 0;  // seen by at least one camera
  int drawCalls = 0;         // batches plus skies plus shadow casters (planned, also without GL)
  int shadowCasters = 0;     // batches of the shadow map
  int instances = 0;
  std::int64_t triangles = 0;
};

}  // namespace spire
