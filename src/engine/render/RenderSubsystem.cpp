/*
 * Turns a world into one FramePlan per frame and hands it to the GL backend. Render clears the
 * visibility flags and the old plan, fills in light and fog, then has BuildCameraPlan cull, sort
 * and batch for each camera. BuildShadowPlan comes after the cameras because it reuses the batches
 * of the first one planned. Statistics are counted from the finished plan, before drawing. All
 * cameras append to the same instance list, so a batch is only a range of indices into it.
 */
#include "engine/render/RenderSubsystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Skybox.h"

#include <algorithm>
#include <cmath>

namespace spire {

RenderSubsystem::RenderSubsystem(bool useGpu) : useGpu_(useGpu) {}
// Defined here, where GlRenderer is a complete type, because the header only forward-declares it
// and unique_ptr needs the full type to delete it.
RenderSubsystem::~RenderSubsystem() = default;

bool RenderSubsystem::GpuReady() const { return gl_ && gl_->Ok(); }

// The backend is created on the first frame that draws, not in the constructor, since it needs a
// current GL context. A failed start is remembered in gpuFailed_, so it is neither retried nor
// logged again on later frames.
void RenderSubsystem::Render(World& world) {
  bool draw = useGpu_ && drawing_ && !gpuFailed_;
  if (draw && !gl_) {
    gl_ = std::make_unique<GlRenderer>();
    if (!gl_->Ok()) {
      Log::Error("render: no usable GL context; nothing will be drawn");
      gpuFailed_ = true;
      gl_.reset();
      draw = false;
    }
  }
  bool withBatches = draw || planWithoutGpu_;
  // Nothing drawn and nobody asked for plans: no culling either (visibility keeps the last
  // drawn frame's answer).
  if (!withBatches) return;

  stats_ = RenderStats();
  // Flags are cleared only for renderers of this world; those of other worlds keep their last
  // answer. This must come before the cameras, which only ever set the flag.
  for (Renderer* r : Renderer::All()) {
    if (r->GetWorld() != &world) continue;
    r->SetVisible(false);
    ++stats_.renderers;
  }

  plan_.Clear();
  const auto& env = RenderSettings::Current();
  if (Light* light = Light::MainDirectional(&world)) {
    // The light's direction is the way the light travels, while the plan stores the way back to
    // the light.
    plan_.toLight = -light->Direction();
    plan_.lightColor = light->color * std::max(0.0f, light->intensity);
  } else {
    plan_.toLight = {0, 1, 0};
    plan_.lightColor = Color::Black();
  }
  plan_.ambient = env.ambientLight;
  plan_.fog = env.fog;
  plan_.fogColor = env.fogColor;
  plan_.fogStart = env.fogStartDistance;
  // Keeps the fog range from being empty or reversed: a start of 30 with an end of 20 gives an end
  // of 30.01.
  plan_.fogEnd = std::max(env.fogStartDistance + 0.01f, env.fogEndDistance);
  plan_.time = static_cast<float>(world.GetClock().time);

  Camera* first = nullptr;
  for (Camera* camera : Camera::AllCameras(&world)) {
    const std::size_t before = plan_.cameras.size();
    BuildCameraPlan(world, *camera, withBatches);
    // BuildCameraPlan may add nothing, so the list's growth tells whether this camera got a plan.
    // The camera kept here therefore matches plan_.cameras.front(), which BuildShadowPlan relies
    // on.
    if (!first && plan_.cameras.size() > before) first = camera;
  }
  if (shadowQuality_ < 0) shadowQuality_ = PlayerPrefs::GetInt(kShadowQualityKey, 1);
  if (withBatches && first && shadowQuality_ > 0 &&
      plan_.lightColor.r + plan_.lightColor.g + plan_.lightColor.b > 0)
    BuildShadowPlan(*first);

  // Counted after all cameras have run, so a renderer seen by two cameras counts once here, while
  // its instances and triangles below count once per camera.
  for (Renderer* r : Renderer::All())
    if (r->GetWorld() == &world && r->IsVisible()) ++stats_.visibleRenderers;
  stats_.cameras = static_cast<int>(plan_.cameras.size());
  if (withBatches) {
    for (const auto& c : plan_.cameras) {
      stats_.drawCalls += static_cast<int>(c.batches.size()) + (c.sky ? 1 : 0);
      for (const auto& b : c.batches) {
        stats_.instances += static_cast<int>(b.instanceCount);
        stats_.triangles += static_cast<std::int64_t>(b.mesh->TriangleCount()) * b.instanceCount;
      }
    }
  }
  stats_.shadowCasters = static_cast<int>(plan_.shadow.casters.size());
  stats_.drawCalls += stats_.shadowCasters;
  if (draw) gl_->Draw(plan_, Screen::Width(), Screen::Height());
}

// Needs at least one camera plan, and `camera` must be the one the first plan was built from.
void RenderSubsystem::BuildShadowPlan(const Camera& camera) {
  ShadowPlan& sp = plan_.shadow;
  const CameraPlan& cp = plan_.cameras.front();
  // A square of the world about the distance the camera keeps from what it follows.
  constexpr float kFocus = 12, kRadius = 14, kDepth = 60;
  const Vector3 center = camera.transform()->Position() + camera.transform()->Forward() * kFocus;
  const Vector3 travel = -plan_.toLight;
  // The up vector must not be nearly parallel to the view direction, or the rotation is
  // ill-defined. A light straight overhead has travel.y = -1, so the z axis is used instead.
  const Vector3 up = std::fabs(travel.y) > 0.95f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
  // The light's eye sits 30 units back from the centre, against the light, which puts the centre
  // midway in the 60-unit depth range. Inverting its placement gives the world-to-light matrix.
  const Matrix4x4 view =
      Matrix4x4::TRS(center - travel * (kDepth * 0.5f), Quaternion::LookRotation(travel, up), Vector3::One())
          .Inverse();
  // Snap the centre to whole texels so that the shadows' edges do not crawl as the camera moves.
  sp.size = shadowQuality_ >= 2 ? 2048 : 1024;
  // World units covered by one texel: 28 / 1024 is about 0.0273 at quality 1, and half that at
  // quality 2.
  const float texel = 2 * kRadius / static_cast<float>(sp.size);
  Matrix4x4 snapped = view;
  // Elements 12 and 13 are the view's x and y translation. With the smaller map, 0.05 is 1.83
  // texels, rounds to 2 and becomes about 0.0547. Depth is left unsnapped, as it does not move the
  // texel grid.
  snapped.m[12] = std::round(view.m[12] / texel) * texel;
  snapped.m[13] = std::round(view.m[13] / texel) * texel;
  sp.viewProjection = Matrix4x4::Orthographic(-kRadius, kRadius, -kRadius, kRadius, 0.1f, kDepth) * snapped;
  for (const DrawBatch& b : cp.batches) {
    const RenderState& st = b.material->State();
    if (st.Transparent() || st.queue >= 2500) continue;
    // The copied batch keeps its instance range, so casters share the camera's instances and add
    // none of their own.
    sp.casters.push_back(b);
  }
  sp.on = !sp.casters.empty();
}

void RenderSubsystem::BuildCameraPlan(World& world, Camera& camera, bool withBatches) {
  CameraPlan cp;
  cp.pixelRect = camera.PixelRect();
  // A viewport smaller than one pixel gets no plan and marks nothing visible.
  if (cp.pixelRect.width < 1 || cp.pixelRect.height < 1) return;
  cp.view = camera.WorldToCameraMatrix();
  cp.projection = camera.ProjectionMatrix();
  cp.viewProjection = cp.projection * cp.view;
  cp.position = camera.transform()->Position();
  cp.clear = camera.clearFlags;
  cp.background = camera.backgroundColor;
  // Built from the combined matrix, the planes are in world space and can be tested directly
  // against world bounds.
  Frustum frustum = Frustum::FromMatrix(cp.viewProjection);
  Vector3 forward = camera.transform()->Forward();
  Quaternion rotation = camera.transform()->Rotation();

  // A member rather than a local, so that its storage is reused between cameras and frames.
  items_.clear();
  for (Renderer* r : Renderer::All()) {
    if (r->GetWorld() != &world) continue;
    if (!camera.cullingMask.Contains(r->gameObject()->Layer())) continue;
    Mesh* mesh = r->DrawMesh();
    if (!mesh || mesh->Indices().empty()) continue;
    Bounds b = r->WorldBounds();
    if (!frustum.Intersects(b)) continue;
    r->SetVisible(true);
    if (withBatches) {
      // Depth is the signed distance of the bounds' centre along the view direction: with the
      // camera at the origin and forward (0, 0, 1), a centre at (3, 0, 10) has depth 10. The raw
      // material pointer stays valid because the renderer or the table of default materials holds
      // a reference.
      items_.push_back(
          {r, mesh, r->EffectiveMaterial().get(), Vector3::Dot(b.center - cp.position, forward)});
    }
  }
  if (!withBatches) return;

  if (cp.clear == CameraClearFlags::Skybox) {
    auto sky = Skybox::For(camera);
    cp.sky = sky.get();
  }

  auto opaqueEnd = std::partition(items_.begin(), items_.end(),
                                  [](const Item& i) { return !i.material->State().Transparent(); });
  // Opaque: grouped so that equal mesh and material pairs sit together (one call each).
  std::sort(items_.begin(), opaqueEnd, [](const Item& a, const Item& b) {
    const RenderState& sa = a.material->State();
    const RenderState& sb = b.material->State();
    // Queue comes first because it is the requested draw order; the later keys only group equal
    // state. std::less is used since a plain < between pointers to unrelated objects has no
    // guaranteed order.
    if (sa.queue != sb.queue) return sa.queue < sb.queue;
    const Shader* sha = a.material->GetShader().get();
    const Shader* shb = b.material->GetShader().get();
    if (sha != shb) return std::less<const Shader*>()(sha, shb);
    if (a.material->Serial() != b.material->Serial()) return a.material->Serial() < b.material->Serial();
    if (a.mesh != b.mesh) return std::less<const Mesh*>()(a.mesh, b.mesh);
    return a.depth < b.depth;  // front to back inside a batch
  });
  // Transparent: back to front after their queue and sorting order.
  std::sort(opaqueEnd, items_.end(), [](const Item& a, const Item& b) {
    if (a.material->State().queue != b.material->State().queue)
      return a.material->State().queue < b.material->State().queue;
    if (a.renderer->sortingOrder != b.renderer->sortingOrder)
      return a.renderer->sortingOrder < b.renderer->sortingOrder;
    return a.depth > b.depth;
  });

  // Items are appended in sorted order, so neighbours with the same mesh and material form one
  // run: three equal cubes with one instance each become a batch with first 0 and count 3.
  // Transparent items sorted as A, B, A stay three batches, because merging the two A's would
  // break the depth order.
  for (const Item& item : items_) {
    auto first = static_cast<std::uint32_t>(plan_.instances.size());
    item.renderer->AppendInstances(plan_.instances, rotation);
    auto count = static_cast<std::uint32_t>(plan_.instances.size()) - first;
    if (count == 0) continue;
    if (!cp.batches.empty()) {
      DrawBatch& last = cp.batches.back();
      if (last.mesh == item.mesh && last.material == item.material &&
          last.firstInstance + last.instanceCount == first) {
        last.instanceCount += count;
        continue;
      }
    }
    cp.batches.push_back({item.mesh, item.material, first, count});
  }
  plan_.cameras.push_back(std::move(cp));
}

}  // namespace spire
