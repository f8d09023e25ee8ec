// Hand and foot placement while hanging. A small rig stands at the origin facing +z: its
// animated hands reach up and forward to (±0.2, 1.5, 0.6) and its feet hang at (±0.1, 0.06, 0),
// in front of a wall at z = 0.5 with a hold on it whose top is at 1.5. The tests run the
// search and the IK pass as the ledge ability and the animator would.

#include "ScenarioHarness.h"

#include "climbing/ClimbIK.h"
#include "climbing/ClimbingAbility.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/ObjectLoader.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "run/GameManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace {

using namespace spire;
using spire::testing::ScenarioHarness;
using Tolmar::ThirdPersonSystem::ClimbingSystem::ClimbIK;
using Tolmar::ThirdPersonSystem::ClimbingSystem::ClimbingAbility;

constexpr float kTop = 1.5f;    // the hold's top
constexpr float kFront = 0.3f;  // its front face (z); the wall behind it is at 0.5
constexpr float kWall = 0.5f;
const LayerMask kClimbable{1u << Layer::kClimbable};

struct Hold {
  float left = -0.6f, right = 0.6f;  // x extent
  float roll = 0;                    // degrees about z through the hold's origin (a tilted top)
};

class Rig {
 public:
  explicit Rig(Hold hold) {
    World& world = h.world();
    float width = hold.right - hold.left, mid = (hold.left + hold.right) / 2;
    nlohmann::json doc = nlohmann::json::array();
    doc.push_back({{"name", "Wall"},
                   {"position", {0, 1, kWall + 0.5f}},
                   {"components", {{{"type", "BoxCollider"}, {"size", {4, 2, 1}}}}}});
    doc.push_back({{"name", "Hold"},
                   {"layer", "Climbable"},
                   {"position", {0, kTop, kFront}},
                   {"rotation", {0, 0, hold.roll}},
                   {"components",
                    {{{"type", "BoxCollider"},
                      {"center", {mid, -0.075f, (kWall - kFront) / 2}},
                      {"size", {width, 0.15f, kWall - kFront}}}}}});
    for (GameObject* root : BuildObjectTrees(world, doc, "climb IK test")) world.ActivateTree(root);

    rig = world.CreateGameObject("Rig");
    auto bone = [&](const char* name, Transform* parent, Vector3 local) {
      GameObject* b = world.CreateGameObject(name, parent);
      b->transform()->SetLocalPosition(local);
      return b->transform();
    };
    Transform* hips = bone("Hips", rig->transform(), {0, 0.95f, 0});
    for (float side : {1.0f, -1.0f}) {
      bool right = side > 0;
      Transform* upper = bone(right ? "RightUpperArm" : "LeftUpperArm", hips, {0.2f * side, 0.5f, 0});
      Transform* lower = bone(right ? "RightLowerArm" : "LeftLowerArm", upper, {0, 0, 0.3f});
      bone(right ? "RightHand" : "LeftHand", lower, {0, 0.05f, 0.3f});
      Transform* leg = bone(right ? "RightUpperLeg" : "LeftUpperLeg", hips, {0.1f * side, -0.05f, 0});
      Transform* shin = bone(right ? "RightLowerLeg" : "LeftLowerLeg", leg, {0, -0.42f, 0});
      bone(right ? "RightFoot" : "LeftFoot", shin, {0, -0.42f, 0});
    }
    animator = rig->AddComponent<Animator>();
    animator->SetController(AnimatorController::FromJson(
        nlohmann::json::parse(
            R"({"layers": [{"name": "Base Layer", "ikPass": true, "states": [{"name": "Hang"}]}]})"),
        "climb IK rig"));
    ik = rig->AddComponent<ClimbIK>();
    h.Step();
  }

  // One search, as the ledge ability runs it every physics tick.
  void Search() {
    RaycastHit top;
    top.point = {0, kTop, kFront};
    ik->RunIK(top, kClimbable);
  }
  // One IK pass, as the animator runs it.
  void Pass() { animator->Advance(0.02f); }
  Vector3 Goal(IKGoal goal) const { return animator->GetIKPosition(goal); }
  // Height of the hold's top at x.
  static float TopAt(float x, float roll) { return kTop + x * std::tan(roll * 3.14159265f / 180); }

  ScenarioHarness h;
  GameObject* rig = nullptr;
  Animator* animator = nullptr;
  ClimbIK* ik = nullptr;
};

TEST(ClimbIK, HandsFindTheActualEdgeOnFlatTiltedAndOffsetHolds) {
  struct Case {
    const char* what;
    Hold hold;
    int rightProbe, leftProbe;  // the probe that meets the edge (0.02 apart, toward the centre)
  };
  const Case cases[] = {
      {"a flat hold", {}, 0, 0},
      {"tilted 8 degrees", {-0.6f, 0.6f, 8}, 0, 0},
      {"tilted -12 degrees", {-0.6f, 0.6f, -12}, 0, 0},
      // The hold ends at x = 0.1: the right hand (at 0.2) walks in until it is on it.
      {"offset: ends left of the right hand", {-0.6f, 0.1f, 0}, 5, 0},
  };
  for (const Case& c : cases) {
    Rig rig(c.hold);
    rig.Search();
    ClimbIK& ik = *rig.ik;
    for (auto [pos, probe, name] :
         {std::tuple{ik.rHandIKPos, c.rightProbe, "right"}, std::tuple{ik.lHandIKPos, c.leftProbe, "left"}}) {
      ASSERT_NE(pos, Vector3::Zero()) << c.what << ", " << name;
      EXPECT_NEAR(pos.y, Rig::TopAt(pos.x, c.hold.roll) + ik.m_HandVertOffset, 0.01f)
          << c.what << ", " << name;
      EXPECT_NEAR(pos.z, kFront - ik.m_HandHorOffset, 0.01f) << c.what << ", " << name;
      float startX = std::string(name) == "right" ? 0.2f : -0.2f;
      EXPECT_NEAR(std::fabs(pos.x - startX), 0.02f * static_cast<float>(probe), 0.011f)
          << c.what << ", " << name;
    }
    // The shift learned from the search: a fifth of the way toward the probe's distance.
    EXPECT_NEAR(ik.rHandDelta, 0.2f * 0.02f * static_cast<float>(c.rightProbe), 1e-4f) << c.what;
  }
}

TEST(ClimbIK, HandGoalsSitOnTheGripWhenTheAnimatedHandsReachPastIt) {
  for (float roll : {0.0f, 8.0f}) {
    Rig rig({-0.6f, 0.6f, roll});
    rig.ik->m_HandDistanceFromFeet = 1.5f;  // where this rig's animated hands are
    rig.Search();
    rig.Pass();
    for (auto [goal, grip] : {std::pair{IKGoal::RightHand, rig.ik->rHandIKPos},
                              std::pair{IKGoal::LeftHand, rig.ik->lHandIKPos}}) {
      Vector3 g = rig.Goal(goal);
      EXPECT_NEAR(g.y, grip.y, 0.01f) << "roll " << roll;
      EXPECT_NEAR(g.z, grip.z, 0.01f) << "roll " << roll;  // held at the edge, not past it
    }
    // Drawn toward the centre line by the centre offset.
    EXPECT_NEAR(rig.Goal(IKGoal::RightHand).x, 0.2f - rig.ik->m_HandCenterOffset, 0.01f);
    EXPECT_NEAR(rig.Goal(IKGoal::LeftHand).x, -0.2f + rig.ik->m_HandCenterOffset, 0.01f);
  }
}

TEST(ClimbIK, HandWeightRisesWhileSearchedAndFadesWithNoGoalsAfterwards) {
  Rig rig({});
  ClimbIK& ik = *rig.ik;
  float expected = 0;
  for (int i = 0; i < 30; ++i) {
    rig.Search();
    rig.Pass();
    expected += (1 - expected) * ik.m_HandIKSmooth;
  }
  EXPECT_NEAR(ik.handWeight, expected, 1e-4f);
  EXPECT_NEAR(rig.animator->GetIKPositionWeight(IKGoal::RightHand), expected, 1e-4f);
  EXPECT_FALSE(ik.canRunIk);  // the pass used up the search

  for (int i = 0; i < 10; ++i) {
    float before = ik.handWeight;
    rig.Pass();  // no search since the last pass
    EXPECT_NEAR(ik.handWeight, before * 0.95f, 1e-5f);
    EXPECT_EQ(rig.animator->GetIKPositionWeight(IKGoal::RightHand), 0);
    EXPECT_EQ(rig.animator->GetIKPositionWeight(IKGoal::RightFoot), 0);
  }
}

TEST(ClimbIK, FeetOnTheWallWhenBracedAndFreeWithTheBodyShiftedWhenHanging) {
  Rig rig({});
  ClimbIK& ik = *rig.ik;
  ik.OnHang(false);
  rig.Search();
  rig.Pass();
  for (IKGoal foot : {IKGoal::RightFoot, IKGoal::LeftFoot}) {
    EXPECT_EQ(rig.animator->GetIKPositionWeight(foot), 1);
    EXPECT_NEAR(rig.Goal(foot).z, kWall - ik.m_RightFootWallOfsset, 0.01f);  // held off the wall
    EXPECT_NEAR(rig.Goal(foot).y, rig.animator->AnimatedIKPosition(foot).y, 1e-4f);
  }
  EXPECT_NEAR(ik.bodyOffset, 0, 1e-6f);

  ik.OnHang(true);
  float expected = 0;
  for (int i = 0; i < 4; ++i) {
    rig.Search();
    rig.Pass();
    expected += (ik.m_BodyAdjusmentOnHang - expected) * 0.25f;
    EXPECT_NEAR(ik.bodyOffset, expected, 1e-5f);
    EXPECT_EQ(rig.animator->GetIKPositionWeight(IKGoal::RightFoot), 0);
    EXPECT_EQ(rig.animator->GetIKPositionWeight(IKGoal::LeftFoot), 0);
  }
  // The hips carry the shift.
  Transform* hips = rig.animator->GetBoneTransform(HumanBone::Hips);
  EXPECT_NEAR(hips->Position().z, expected, 1e-3f);
}

TEST(ClimbIK, TheLedgeAbilitySearchesEveryTickWhileTheHeroHangs) {
  ScenarioHarness h;
  World& world = h.world();
  world.CreateGameObject("GameManager")->AddComponent<GameManager>()->SetEnabled(false);
  nlohmann::json doc = nlohmann::json::parse(R"([
    {"name": "Wall", "layer": "Wall", "position": [0, 5, 0.5], "components": [{"type": "BoxCollider", "size": [20, 10, 1]}]},
    {"name": "Grip", "layer": "Climbable", "position": [0, 4, -0.2],
     "components": [{"type": "BoxCollider", "center": [0, -0.075, 0.1], "size": [0.6, 0.15, 0.2]}]}])");
  for (GameObject* root : BuildObjectTrees(world, doc, "climb IK hero")) world.ActivateTree(root);
  GameObject* hero =
      Instantiate(Resources::LoadPrefab("Prefabs/Heroes/Hero"), {0, 2.6f, -0.7f}, Quaternion::Identity());
  hero->SetActive(true);
  auto* climb = hero->GetComponent<ClimbingAbility>();
  auto* ik = hero->GetComponent<ClimbIK>();
  ASSERT_NE(ik, nullptr);
  ASSERT_TRUE(h.StepUntil([&] { return climb->Active; }, 2));
  h.StepSeconds(1.0f);
  EXPECT_GT(ik->handWeight, 0.1f);
  EXPECT_NE(ik->rHandIKPos, Vector3::Zero());
  EXPECT_NEAR(ik->rHandIKPos.y, 4 + ik->m_HandVertOffset, 0.01f);
  EXPECT_NEAR(ik->rHandIKPos.z, -0.2f - ik->m_HandHorOffset, 0.01f);
}

}  // namespace
