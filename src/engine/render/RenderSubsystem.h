#pragma once
// Culls and draws the scene once a frame (the render step of the frame order). On each drawn
// frame (or each frame, when plans are asked for without a GPU) it marks which renderers any
// camera sees (frustum tests) and plans batches (identical mesh and material drawn with one instanced call),
// draws each camera in depth order, and last runs the overlay drawers of RenderHooks (the interface) over the
// whole framebuffer with blending on and depth testing off.

#include "engine/core/Subsystem.h"
#include "engine/render/RenderPlan.h"

#include <memory>

namespace spire {

class GlRenderer;

class RenderSubsystem final : public Subsystem {
 public:
  // `useGpu`: draw with the GL context that is current at each render step (none: cull only).
  explicit RenderSubsystem(bool useGpu);
  ~RenderSubsystem() override;

  void Render(World& world) override;

  // Hosts switch drawing off for frames nobody sees (the frames before a screenshot); those
  // frames cost nothing here.
  void SetDrawing(bool on) { drawing_ = on; }
  bool Drawing() const { return drawing_; }
  // Builds visibility, batch plans and their statistics even without a GPU (tests, benchmarks);
  // otherwise a headless world does no render work.
  void SetPlanWithoutGpu(bool on) { planWithoutGpu_ = on; }
  bool UsesGpu() const { return useGpu_; }
  bool GpuReady() const;  // the GL backend started (after the first drawn frame)

  const RenderStats& LastStats() const { return stats_; }
  const FramePlan& LastPlan() const { return plan_; }

  // Shadow quality: 0 none, 1 a 1024-texel map, 2 a 2048-texel one. The preference
  // "ShadowQuality" (int, default 1) sets it; code may set it too.
  static constexpr const char* kShadowQualityKey = "ShadowQuality";
  void SetShadowQuality(int quality) { shadowQuality_ = quality; }
  int ShadowQuality() const { return shadowQuality_; }

 private:
  void BuildCameraPlan(World& world, Camera& camera, bool withBatches);
  void BuildShadowPlan(const Camera& camera);

  bool useGpu_ = false;
  bool drawing_ = true;
  bool planWithoutGpu_ = false;
  bool gpuFailed_ = false;
  int shadowQuality_ = -1;  // -1: read the preference first
  std::unique_ptr<GlRenderer> gl_;
  FramePlan plan_;
  RenderStats stats_;
  struct Item {
    Renderer* renderer;
    Mesh* mesh;
    Material* material;
    float depth;  // along the camera's forward
  };
  std::vector<Item> items_;
};

}  // namespace spire
