// The walled yard: the player walks the hero about with the orbit camera, which turns with
// the look input and stays out of the yard's walls.

#include "ScenarioHarness.h"

#include "camera/CameraController.h"
#include "climbing/ClimbingAbility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "run/GameManager.h"

#include <gtest/gtest.h>

using namespace spire;
using Tolmar::ThirdPersonSystem::Cameras::CameraController;

TEST(YardScene, TheOrbitCameraFollowsTheHeroTurnsWithTheMouseAndKeepsOutOfWalls) {
  spire::testing::ScenarioHarness h;
  ASSERT_TRUE(h.LoadScene("Yard"));
  GameObject* hero = h.Find("Hero");
  GameObject* rigObject = h.Find("CameraRig");
  ASSERT_NE(hero, nullptr);
  ASSERT_NE(rigObject, nullptr);
  auto* rig = rigObject->GetComponent<CameraController>();
  ASSERT_NE(rig, nullptr);
  h.StepSeconds(0.5f);

  // Walk toward the south wall (away from the camera's view: "S" walks toward the camera).
  Input::InjectKey(KeyCode::S, true);
  h.StepSeconds(2.5f);
  Vector3 at = hero->transform()->Position();
  EXPECT_LT(at.z, -6.0f) << "the hero walked toward the camera and the wall behind it";
  // The rig has followed; the wall behind the hero would hide him from the resting camera
  // place 3.5 behind the pivot, so the camera has come in.
  EXPECT_LT(Vector3::Distance(rigObject->transform()->Position(), at), 1.0f);
  Transform* camera = rig->MainCamera()->transform();
  EXPECT_LT(camera->Position().z, 10.0f);
  EXPECT_GT(camera->LocalPosition().z, -3.4f) << "pulled in front of the wall";
  Input::InjectKey(KeyCode::S, false);

  // Mouse look turns the rig.
  float yaw = rigObject->transform()->EulerAngles().y;
  for (int i = 0; i < 30; ++i) {
    Input::SetAxis("Mouse X", 1);
    h.Step();
  }
  Input::SetAxis("Mouse X", 0);
  EXPECT_GT(std::fabs(rigObject->transform()->EulerAngles().y - yaw), 20.0f);
}

TEST(YardScene, AHeroGrabbingAHoldOutsideARunCreatesNoRunController) {
  // The ledge ability reports grabs to the run controller only when there is one.
  spire::testing::ScenarioHarness h;
  ASSERT_TRUE(h.LoadScene("YardHandsIK"));
  GameObject* hero = h.Find("Hero");
  ASSERT_NE(hero, nullptr);
  auto* climb = hero->GetComponent<Tolmar::ThirdPersonSystem::ClimbingSystem::ClimbingAbility>();
  ASSERT_TRUE(h.StepUntil([&] { return climb->Active; }, 3));
  h.StepSeconds(0.5f);
  EXPECT_EQ(h.world().FindObjectOfType<GameManager>(), nullptr);
}
