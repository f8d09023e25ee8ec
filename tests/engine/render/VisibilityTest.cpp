/*
 * Checks which renderers the cameras see and how the visible ones are grouped into draw calls.
 * Boxes are placed at known spots in a bare world that plans its frames without a GPU, and the
 * results come from the renderers, the frame statistics and the draw plan. IsVisible reports what
 * the last rendered frame found, so a test must run a frame after each change before asking.
 * IsVisibleToAnyCamera works from the present state and needs no frame.
 */
#include "RenderTestWorld.h"

#include "engine/core/Transform.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TextMesh.h"

#include <gtest/gtest.h>

using namespace spire;
using spire::testing::RenderTestWorld;

namespace {

TEST(Visibility, FollowsTheCameraFrustumInTheLastRenderedFrame) {
  RenderTestWorld t;
  t.AddCamera({0, 0, 0});
  MeshRenderer* front = t.AddBox({0, 0, 10});
  MeshRenderer* behind = t.AddBox({0, 0, -10});
  MeshRenderer* left = t.AddBox({-100, 0, 10});
  MeshRenderer* far = t.AddBox({0, 0, 2000});    // past the far plane
  // With a 60 degree field of view the half height at distance 10 is 10 × tan 30° = 5.77. The box
  // spans 5.7 to 6.7, so its centre is outside the view and only its lower edge is inside.
  MeshRenderer* edge = t.AddBox({0, 6.2f, 10});  // half inside the top of the view
  EXPECT_FALSE(front->IsVisible());              // nothing rendered yet
  t.Frame();
  EXPECT_TRUE(front->IsVisible());
  EXPECT_FALSE(behind->IsVisible());
  EXPECT_FALSE(left->IsVisible());
  EXPECT_FALSE(far->IsVisible());
  EXPECT_TRUE(edge->IsVisible());

  // Moving an object changes its visibility only with the next rendered frame.
  left->transform()->SetPosition({0, 0, 12});
  front->transform()->SetPosition({0, 0, -12});
  // Both answers are still those of the frame before the move.
  EXPECT_FALSE(left->IsVisible());
  EXPECT_TRUE(front->IsVisible());
  t.Frame();
  EXPECT_TRUE(left->IsVisible());
  EXPECT_FALSE(front->IsVisible());
  // The two are the moved left box and the edge box; front, behind and far are all out of view.
  EXPECT_EQ(t.render().LastStats().visibleRenderers, 2);
}

TEST(Visibility, AnyCameraCountsButNotCulledLayersOrDisabledRenderers) {
  RenderTestWorld t;
  Camera* forward = t.AddCamera({0, 0, 0});
  t.AddCamera({0, 0, 0}, {0, 180, 0});  // looks back
  MeshRenderer* behind = t.AddBox({0, 0, -10});
  MeshRenderer* hidden = t.AddBox({0, 0, 10});
  hidden->gameObject()->SetLayer(8);
  // Clears bit 8 and leaves all other layers on. The hidden box lies straight ahead of this
  // camera, so only the mask can keep it out.
  forward->cullingMask = LayerMask(~(1u << 8));
  MeshRenderer* off = t.AddBox({0, 0, 10});
  off->SetEnabled(false);
  t.Frame();
  EXPECT_TRUE(behind->IsVisible());
  EXPECT_FALSE(hidden->IsVisible());
  EXPECT_FALSE(off->IsVisible());

  // Removes the camera at once, so the next frame is planned with the backward camera alone.
  t.world().DestroyImmediate(forward->gameObject());
  t.Frame();
  EXPECT_TRUE(behind->IsVisible());  // the backward camera still sees it
  // The remaining camera looks the other way, so the box stays unseen whatever its mask.
  EXPECT_FALSE(hidden->IsVisible());
}

TEST(Visibility, NothingIsVisibleWithoutACamera) {
  RenderTestWorld t;
  MeshRenderer* box = t.AddBox({0, 0, 10});
  Camera* cam = t.AddCamera({0, 0, 0});
  t.Frame();
  EXPECT_TRUE(box->IsVisible());
  cam->SetEnabled(false);
  // A frame without an active camera must still clear the earlier result.
  t.Frame();
  EXPECT_FALSE(box->IsVisible());
}

TEST(Visibility, ScaledAndRotatedBoundsAreUsed) {
  RenderTestWorld t;
  t.AddCamera({0, 0, 0});
  // The box's centre is far to the side, but it is long enough to reach into the view.
  MeshRenderer* wide = t.AddBox({-30, 0, 10});
  // The box now spans x from -55 to -5. At distance 10 the view reaches 10 × tan 30° × 2 = 11.5 to
  // each side at the 200 by 100 screen, so its right end is in view.
  wide->transform()->SetLocalScale({50, 1, 1});
  MeshRenderer* turned = t.AddBox({-30, 0, 0});
  turned->transform()->SetLocalScale({50, 1, 1});
  // The box spans z from -25 to 25 with its nearest side at x = -29.5. Even at z = 25 the view
  // reaches only about 28.9 to the side.
  turned->transform()->SetEulerAngles({0, 90, 0});  // now long along z: out of view
  t.Frame();
  EXPECT_TRUE(wide->IsVisible());
  EXPECT_FALSE(turned->IsVisible());
}

TEST(Visibility, EmptyRenderersAreNeverVisible) {
  RenderTestWorld t;
  t.AddCamera({0, 0, 0});
  GameObject* textObject = t.world().CreateGameObject("Label");
  textObject->transform()->SetPosition({0, 0, 10});
  auto* text = textObject->AddComponent<TextMesh>();
  GameObject* burstObject = t.world().CreateGameObject("Burst");
  burstObject->transform()->SetPosition({0, 0, 10});
  auto* burst = burstObject->AddComponent<ParticleBurst>();
  // Clear removes particles that may already be alive and Stop prevents new ones, so the burst is
  // empty when the frame runs.
  burst->Clear();
  burst->Stop();
  t.Frame();
  EXPECT_FALSE(text->IsVisible());
  EXPECT_FALSE(burst->IsVisible());
  text->Text("Hello");
  burst->Play();
  // The same objects in the same places become visible once they have something to draw.
  t.Frame();
  EXPECT_TRUE(text->IsVisible());
  EXPECT_TRUE(burst->IsVisible());
}

TEST(Batching, IdenticalMeshAndMaterialDrawInOneCall) {
  RenderTestWorld t;
  t.AddCamera({0, 0, -40});
  auto stone = Material::Create(Shader::FromSource("Flat", "//! queue 2000\n"), "Stone");
  auto brick = Material::Create(Shader::FromSource("Flat", "//! queue 2000\n"), "Brick");
  for (int i = 0; i < 200; ++i)
    t.AddBox({static_cast<float>(i % 20) - 10, static_cast<float>(i / 20) - 5, 0}, i % 3 ? stone : brick);
  t.Frame();
  const RenderStats& s = t.render().LastStats();
  EXPECT_EQ(s.visibleRenderers, 200);
  // Every third box is brick, 67 in all, and the other 133 are stone. All share the box mesh,
  // which leaves one call for each material.
  EXPECT_EQ(s.drawCalls, 2);  // no sky material set: the batches alone
  EXPECT_EQ(s.instances, 200);
  EXPECT_EQ(s.triangles, 200 * 12);

  // A renderer with its own material copy leaves the batch.
  auto* r = t.AddBox({0, 0, 5}, stone);
  // Asking for the material gives this renderer its own copy, so the colour change leaves the
  // other stone boxes as they are and costs one more call.
  r->GetMaterial()->SetColor(Color::Red());
  t.Frame();
  EXPECT_EQ(t.render().LastStats().drawCalls, 3);
}

TEST(Batching, TransparentRenderersDrawBackToFrontAfterOpaqueOnes) {
  RenderTestWorld t;
  t.AddCamera({0, 0, 0});
  auto glass = Material::Create(Shader::FromSource("Glass", "//! queue 3000\n//! blend alpha\n"), "Glass");
  auto solid = Material::Create(Shader::FromSource("Solid", ""), "Solid");
  auto* nearGlass = t.AddBox({0, 0, 5}, glass, "Near");
  auto* farGlass = t.AddBox({0, 0, 20}, glass, "Far");
  t.AddBox({1, 0, 30}, solid);
  // Different meshes, so that the two glass boxes cannot share a batch.
  farGlass->SetPrimitive(PrimitiveType::Sphere);
  (void)nearGlass;
  t.Frame();
  const auto& plan = t.render().LastPlan();
  // The size checks are assertions because the elements are indexed right after them.
  ASSERT_EQ(plan.cameras.size(), 1u);
  const auto& batches = plan.cameras[0].batches;
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[0].material, solid.get());
  // The expected order is the opaque box, then the glass sphere at distance 20, then the glass box
  // at distance 5. The two glass batches are told apart by their meshes, since they share a
  // material.
  EXPECT_EQ(batches[1].mesh, farGlass->GetMesh().get());
  EXPECT_EQ(batches[2].mesh, Primitives::Shared(PrimitiveType::Box).get());
}

}  // namespace

TEST(Visibility, OnDemandQueryNeedsNoRenderedFrameAndFollowsMovesAtOnce) {
  RenderTestWorld t;
  Camera* forward = t.AddCamera({0, 0, 0});
  MeshRenderer* front = t.AddBox({0, 0, 10});
  MeshRenderer* behind = t.AddBox({0, 0, -10});
  MeshRenderer* masked = t.AddBox({0, 0, 10});
  masked->gameObject()->SetLayer(8);
  forward->cullingMask = LayerMask(~(1u << 8));
  EXPECT_TRUE(front->IsVisibleToAnyCamera());
  EXPECT_FALSE(behind->IsVisibleToAnyCamera());
  EXPECT_FALSE(masked->IsVisibleToAnyCamera());

  // The answer below has to change without a frame in between.
  behind->transform()->SetPosition({0, 0, 12});
  EXPECT_TRUE(behind->IsVisibleToAnyCamera());
  front->SetEnabled(false);
  EXPECT_FALSE(front->IsVisibleToAnyCamera());
  t.AddCamera({0, 0, 0}, {0, 180, 0});
  forward->SetEnabled(false);
  // The box now lies at z = 12, behind the one camera still enabled.
  EXPECT_FALSE(behind->IsVisibleToAnyCamera()) << "only the backward camera is left";
}
