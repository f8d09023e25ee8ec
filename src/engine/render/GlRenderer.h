#pragma once
// Executes a frame plan with OpenGL 3.3 core / GLES 3.0 (a context must be current): uploads
// meshes and the frame's instance list, draws every camera's sky and batches with instanced
// calls, then runs the overlay drawers.

#include "engine/render/RenderPlan.h"

namespace spire {

struct GlProgram;

class GlRenderer {
 public:
  GlRenderer();  // checks that a context is current and usable
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  bool Ok() const { return ok_; }
  void Draw(const FramePlan& plan, int framebufferWidth, int framebufferHeight);

 private:
  void EnsureMesh(Mesh& mesh);
  void SetFrameUniforms(const GlProgram& p, const FramePlan& plan, const CameraPlan& camera);
  void ApplyState(const RenderState& state);
  void BindInstances(std::uint32_t first);
  // Draws the casters into the shadow map; false when shadows cannot be drawn here.
  bool DrawShadowMap(const FramePlan& plan);
  bool EnsureShadowTarget(int size);

  bool ok_ = false;
  int generation_ = 0;
  unsigned instanceBuffer_ = 0;
  std::size_t instanceCapacity_ = 0;
  unsigned emptyVertexArray_ = 0;  // for the sky's full-screen triangle
  unsigned shadowFramebuffer_ = 0, shadowTexture_ = 0, shadowProgram_ = 0;
  int shadowSize_ = 0, shadowViewProj_ = -1;
  bool shadowFailed_ = false;
  bool shadowReady_ = false;  // this frame's map is drawn
};

}  // namespace spire
