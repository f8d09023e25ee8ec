// The character camera rig: framing from camera data, the zoom rules, the pitch limits and the
// protection that keeps the camera out of walls. A rig follows a capsule tagged "Player" at the
// origin; its camera rests 3.5 behind the pivot.

#include "ScenarioHarness.h"

#include "camera/CameraController.h"
#include "character/CameraData.h"
#include "character/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/ObjectLoader.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>

namespace {

using namespace spire;
using spire::testing::ScenarioHarness;
using Tolmar::ThirdPersonSystem::Cameras::CameraController;
using Tolmar::ThirdPersonSystem::Cameras::CameraData;

std::shared_ptr<CameraData> Data(Vector3 offset, float fov) {
  auto d = std::make_shared<CameraData>();
  d->Offset = offset;
  d->FieldOfView = fov;
  return d;
}

class RigWorld {
 public:
  RigWorld() {
    World& world = h.world();
    nlohmann::json doc = nlohmann::json::parse(R"([
      {"name": "Player", "tag": "Player", "layer": "Character",
       "components": [{"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]}]},
      {"name": "Rig", "components": [{"type": "CameraController"}], "children": [
        {"name": "Pivot", "children": [{"name": "Camera", "components": [{"type": "Camera"}]}]}]}])");
    auto roots = BuildObjectTrees(world, doc, "camera rig test");
    rig = roots[1]->GetComponent<CameraController>();
    rig->m_DefaultCameraData = Data({0.4f, 1.6f, -3.5f}, 60);
    rig->m_DefaultZoomCameraData = Data({0.5f, 1.5f, -1.8f}, 40);
    rig->useStandardInput = false;
    for (GameObject* root : roots) world.ActivateTree(root);
    camera = rig->MainCamera();
    h.Step();
  }

  float CameraZ() const { return camera->transform()->LocalPosition().z; }
  void Settle(float seconds = 3) { h.StepSeconds(seconds); }

  ScenarioHarness h;
  CameraController* rig = nullptr;
  Camera* camera = nullptr;
};

TEST(CameraController, FramesThePivotAndFieldOfViewFromTheCameraData) {
  struct Case {
    Vector3 offset;
    float fov;
  };
  const Case cases[] = {{{0.4f, 1.6f, -3.5f}, 60}, {{-0.3f, 1.1f, -2.0f}, 75}, {{0, 2.2f, -5.0f}, 45}};
  for (const Case& c : cases) {
    RigWorld w;
    w.rig->SetCameraData(Data(c.offset, c.fov));
    w.Settle();
    Vector3 pivot = w.rig->m_Pivot->LocalPosition();
    EXPECT_NEAR(pivot.x, c.offset.x, 0.01f);
    EXPECT_NEAR(pivot.y, c.offset.y, 0.01f);
    EXPECT_NEAR(pivot.z, 0, 0.01f);
    EXPECT_NEAR(w.camera->fieldOfView, c.fov, 0.1f);
    EXPECT_NEAR(w.CameraZ(), c.offset.z, 0.02f);  // nothing in the way
  }
}

TEST(CameraController, ZoomBlocksAbilityFramingUntilItLapses) {
  RigWorld w;
  auto ability = Data({0, 1.2f, -4.5f}, 65);

  w.rig->SetCameraData(ability);
  EXPECT_EQ(w.rig->CurrentCameraData, ability);
  w.rig->SetCameraData(nullptr);  // no asset: the default framing again
  EXPECT_EQ(w.rig->CurrentCameraData, w.rig->m_DefaultCameraData);

  w.rig->ZoomCamera(nullptr);  // the core asks with none: the rig's own zoom framing
  EXPECT_EQ(w.rig->CurrentCameraData, w.rig->m_DefaultZoomCameraData);
  w.rig->SetCameraData(ability);
  EXPECT_EQ(w.rig->CurrentCameraData, w.rig->m_DefaultZoomCameraData);  // ignored while zooming

  // The camera-data step of the next physics tick ends the request ...
  ASSERT_TRUE(w.h.StepUntil([&] { return !w.rig->IsZomming; }, 0.1f));
  // ... and the next framing request is heard.
  w.rig->SetCameraData(ability);
  EXPECT_EQ(w.rig->CurrentCameraData, ability);
}

TEST(CameraController, TiltStaysBetweenTheLookUpAndLookDownLimits) {
  RigWorld w;
  for (float input : {100.0f, -100.0f}) {
    w.rig->TurnAxis = {0, input};
    w.h.StepSeconds(0.5f);
    EXPECT_GE(w.rig->m_TiltAngle, -w.rig->m_MinPitch);
    EXPECT_LE(w.rig->m_TiltAngle, w.rig->m_MaxPitch);
    EXPECT_FLOAT_EQ(w.rig->m_TiltAngle, input > 0 ? -45.0f : 60.0f);
  }
  // Turning the other way: the yaw accumulates on the rig.
  w.rig->TurnAxis = {10, 0};
  float before = w.rig->m_LookAngle;
  w.h.Step(3);
  EXPECT_GT(w.rig->m_LookAngle, before + 10 * w.rig->m_TurnSpeed);
}

TEST(CameraController, AWallBetweenPivotAndCameraPullsItInAndLetsItBackOut) {
  RigWorld w;
  w.Settle();
  ASSERT_NEAR(w.CameraZ(), -3.5f, 0.02f);

  // A wall 2 behind the player, across the line from the pivot to the camera.
  nlohmann::json wallDoc =
      nlohmann::json::parse(R"([{"name": "Wall", "layer": "Wall", "position": [0, 1.5, -2.1],
      "components": [{"type": "BoxCollider", "size": [6, 4, 0.2]}]}])");
  GameObject* wall = BuildObjectTrees(w.h.world(), wallDoc, "camera wall")[0];
  w.h.world().ActivateTree(wall);
  // The wall's near face is 2.0 from the pivot; the camera stays a cast radius in front of it.
  const float inFront = -2.0f + w.rig->sphereCastRadius;
  int framesIn = 0;
  while (w.CameraZ() < inFront - 0.01f && framesIn < 120) {
    w.h.Step();
    ++framesIn;
  }
  // Within a few smoothing times (clipSpeed 0.05 s: 15 frames is 0.25 s), not a fixed share of
  // the way per frame.
  EXPECT_LE(framesIn, 15) << "the camera took " << framesIn << " frames to come in front of the wall";
  w.Settle(1);
  // The cast runs from above the rig to the camera's resting place, a little askew of the
  // pivot's axis (the pivot sits 0.4 to the side), so the camera stops a little short of that.
  EXPECT_GE(w.CameraZ(), inFront - 0.01f);
  EXPECT_LT(w.CameraZ(), -1.7f);

  wall->SetActive(false);
  int framesOut = 0;
  while (w.CameraZ() > -3.5f + 0.05f && framesOut < 600) {
    w.h.Step();
    ++framesOut;
  }
  // m_TransitionSmooth 0.1 s: 30 frames is 0.5 s.
  EXPECT_LE(framesOut, 30) << "the camera took " << framesOut << " frames to go back out";
  EXPECT_GT(framesOut, framesIn);  // out more gently than in
}

TEST(CameraController, ThePlayersOwnCollidersNeverPullTheCameraIn) {
  RigWorld w;
  // The player stands right on the line from the pivot to the camera, on a layer the camera
  // clips against (his own layer is left out of the clip layers anyway).
  GameObject* player = GameObject::FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  player->SetLayer(Layer::kDefault);
  player->transform()->SetPosition({0, 0, -1.5f});
  w.rig->m_MoveSpeed = 0;  // the rig stays at the origin
  w.Settle(1);
  EXPECT_NEAR(w.CameraZ(), -3.5f, 0.02f);
}

TEST(CameraController, RestartPutsTheRigBackWithTheStartFraming) {
  RigWorld w;
  w.rig->TurnAxis = {20, 10};
  w.rig->SetCameraData(Data({0, 1, -6}, 80));
  w.h.StepSeconds(0.5f);
  Tolmar::ThirdPersonSystem::GlobalEvents::ExecuteEvent("Restart");
  EXPECT_EQ(w.rig->m_LookAngle, 0);
  EXPECT_EQ(w.rig->m_TiltAngle, 0);
  EXPECT_EQ(w.rig->CurrentCameraData, w.rig->m_DefaultCameraData);
}

}  // namespace
