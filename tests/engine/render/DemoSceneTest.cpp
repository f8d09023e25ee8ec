/*
 * Loads the Demo scene into a 540 by 960 test world, runs one frame, then checks the scene's
 * objects and the statistics and batch plan which that frame left behind. The frame has to come
 * after the load and before the checks, because the counts describe the last frame.
 */
#include "RenderTestWorld.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Skybox.h"
#include "engine/render/TextMesh.h"
#include "engine/render/WaterSurface.h"

#include <gtest/gtest.h>

using namespace spire;
using spire::testing::RenderTestWorld;

namespace {

TEST(DemoScene, HoldsTheShowcaseAndBatchesTheTower) {
  RenderTestWorld t(540, 960);
  ASSERT_TRUE(t.world().Scenes().LoadSceneNow("Demo"));
  t.Frame();

  GameObject* tower = GameObject::Find("Tower");
  // The assertion ends the test here on failure, since the next line dereferences the pointer.
  ASSERT_NE(tower, nullptr);
  EXPECT_EQ(tower->GetComponentsInChildren<MeshRenderer>().size(), 3000u);
  EXPECT_NE(t.world().FindObjectOfType<WaterSurface>(), nullptr);
  EXPECT_NE(t.world().FindObjectOfType<TextMesh>(), nullptr);
  auto* burst = t.world().FindObjectOfType<ParticleBurst>();
  ASSERT_NE(burst, nullptr);
  EXPECT_GT(burst->ParticleCount(), 0);
  Camera* cam = Camera::Main();
  ASSERT_NE(cam, nullptr);
  EXPECT_NE(Skybox::For(*cam), nullptr);
  for (const char* shape : {"Box", "Sphere", "Capsule", "Cylinder", "Quad"}) {
    GameObject* go = GameObject::Find(shape);
    ASSERT_NE(go, nullptr) << shape;
    EXPECT_TRUE(go->GetComponent<MeshRenderer>()->IsVisible()) << shape;
  }

  const RenderStats& s = t.render().LastStats();
  EXPECT_LT(s.drawCalls, 100);
  EXPECT_GT(s.visibleRenderers, 1000);
  // The tower's boxes use three materials: three instanced batches hold all of them.
  int towerBatches = 0;
  std::uint32_t towerInstances = 0;
  for (const auto& b : t.render().LastPlan().cameras[0].batches) {
    // Batches count by the shared Box mesh and by size, so small batches of other boxes do not use
    // up the limit of three.
    if (b.mesh == Primitives::Shared(PrimitiveType::Box).get() && b.instanceCount > 100) {
      ++towerBatches;
      towerInstances += b.instanceCount;
    }
  }
  EXPECT_LE(towerBatches, 3);
  // Without this lower bound, the limit above would also hold with no tower batch at all.
  EXPECT_GT(towerInstances, 1000u);
}

}  // namespace
