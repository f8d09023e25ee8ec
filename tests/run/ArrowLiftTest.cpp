// The arrow lift on the real "Game" scene: how it takes the hero from each hold, the spin, the
// arrival above the roof and the walk to the flag, and what a locked control or a game over
// changes.

#include "ScenarioHarness.h"

#include "character/ThirdPersonSystem.h"
#include "climbing/ClimbLadderAbility.h"
#include "climbing/ClimbingAbility.h"
#include "climbing/DropToClimbAbility.h"
#include "climbing/LowerClimbAbility.h"
#include "climbing/StepUpAbility.h"
#include "climbing/VaultAbility.h"
#include "data/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "input/InputManager.h"
#include "run/FailArea.h"
#include "run/GameManager.h"
#include "run/MoveDown.h"
#include "run/PickUps.h"

#include <gtest/gtest.h>

using namespace spire;
using spire::testing::ScenarioHarness;
using Tolmar::ThirdPersonSystem::ThirdPersonAbility;
using Tolmar::ThirdPersonSystem::ThirdPersonSystem;
using Tolmar::ThirdPersonSystem::ClimbingSystem::ClimbingAbility;
using Tolmar::ThirdPersonSystem::ClimbingSystem::ClimbLadderAbility;
namespace Climbing = Tolmar::ThirdPersonSystem::ClimbingSystem;

namespace {

class ArrowLift : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::RequestRun(EGameMode::Levels, 3);
    ASSERT_TRUE(h.LoadScene("Game"));
    ASSERT_TRUE(h.StepUntil([&] { return g() && g()->myHeroNow && !g()->IsBuilding(); }, 30));
    g()->ocean = nullptr;
    g()->failArea->transform()->SetPosition({0, -100, 0});
    // In play, part-way up the front face.
    g()->lockControll = false;
    g()->countDown = true;
    hero()->SetPosition({0, 12, -4.7f});
  }
  GameManager* g() { return GameManager::Find(); }
  Transform* hero() { return g()->myHeroNow->transform(); }
  template <class T>
  T* Ability() {
    return g()->myHeroNow->GetComponent<T>();
  }

  ScenarioHarness h;
};

}  // namespace

TEST_F(ArrowLift, EachHoldKindGetsItsOwnHopUpAndEveryAbilityIsSwitchedOff) {
  for (ETypeHold hold : {ETypeHold::Ladder, ETypeHold::Climb}) {
    Ability<ClimbLadderAbility>()->m_CurrentStatePlaying.clear();
    Ability<ClimbingAbility>()->m_CurrentStatePlaying.clear();
    g()->typeHold = hold;
    g()->MoveArrowItem();
    auto* ladder = Ability<ClimbLadderAbility>();
    auto* ledge = Ability<ClimbingAbility>();
    if (hold == ETypeHold::Ladder) {
      EXPECT_EQ(ladder->m_CurrentStatePlaying, ladder->m_LadderJumpUp);
      EXPECT_TRUE(ledge->m_CurrentStatePlaying.empty());
    } else {
      EXPECT_EQ(ledge->m_CurrentStatePlaying, ledge->m_HopUpStateName);
      EXPECT_TRUE(ladder->m_CurrentStatePlaying.empty());
    }
    EXPECT_FALSE(ladder->IsEnabled());
    EXPECT_FALSE(ledge->IsEnabled());
    EXPECT_FALSE(Ability<ThirdPersonSystem>()->IsEnabled());
    auto* body = g()->myHeroNow->GetComponent<Rigidbody>();
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(body->UseGravity());
    EXPECT_TRUE(g()->lockControll);
    EXPECT_TRUE(g()->moveArrow);
    EXPECT_FLOAT_EQ(g()->targetMove.y, g()->totalHeight + 1);  // the roof piece has no Floors
    ASSERT_TRUE(h.StepUntil([&] { return !g()->moveArrow; }, 10));
    g()->lockControll = false;
    hero()->SetPosition({0, 12, -4.7f});
  }
}

// A short climb (or a drop) still running when the hero touches an arrow ends under the lift;
// its end must not give him back to gravity half-way up.
TEST_F(ArrowLift, AShortClimbUnderWayWhenTheLiftStartsDoesNotDropTheHero) {
  struct Case {
    const char* what;
    ThirdPersonAbility* (*ability)(GameObject*);
  };
  const Case cases[] = {
      {"drop",
       [](GameObject* o) -> ThirdPersonAbility* { return o->GetComponent<Climbing::DropToClimbAbility>(); }},
      {"vault",
       [](GameObject* o) -> ThirdPersonAbility* { return o->GetComponent<Climbing::VaultAbility>(); }},
      {"step up",
       [](GameObject* o) -> ThirdPersonAbility* { return o->GetComponent<Climbing::StepUpAbility>(); }},
      {"lower climb",
       [](GameObject* o) -> ThirdPersonAbility* { return o->GetComponent<Climbing::LowerClimbAbility>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hero()->SetPosition({0, 12, -4.7f});
    ThirdPersonAbility* ability = c.ability(g()->myHeroNow.Get());
    ASSERT_NE(ability, nullptr);
    Ability<ThirdPersonSystem>()->EnterAbility(ability);
    g()->typeHold = ETypeHold::Climb;
    g()->MoveArrowItem();
    EXPECT_FALSE(ability->IsEnabled());
    ASSERT_TRUE(h.StepUntil([&] { return !g()->moveArrow; }, 10)) << "stuck at " << hero()->Position().y;
    EXPECT_GT(hero()->Position().y, 30.0f);
    g()->lockControll = false;
    h.Step(2);
  }
}

TEST_F(ArrowLift, TheSpinEndsAfterFortyFourFramesAndTheHeroArrivesAboveTheRoofFacingYawZero) {
  g()->typeHold = ETypeHold::Climb;
  g()->MoveArrowItem();
  h.Step(43);
  EXPECT_LT(g()->rotated, 360.0f);
  h.Step(1);
  EXPECT_NEAR(g()->rotated, 44 * 500.0f / 60, 0.01f);
  h.Step(1);
  EXPECT_NEAR(g()->rotated, 44 * 500.0f / 60, 0.01f);  // stopped
  EXPECT_TRUE(g()->moveArrow);                         // the glide takes longer
  ASSERT_TRUE(h.StepUntil([&] { return !g()->moveArrow; }, 10));
  Vector3 p = hero()->Position();
  EXPECT_LE(Vector3::Distance(p, {0, g()->totalHeight + 1, -4.7f}), 0.5f);
  EXPECT_NEAR(hero()->EulerAngles().y, 0.0f, 1e-3f);
  auto* body = g()->myHeroNow->GetComponent<Rigidbody>();
  EXPECT_FALSE(body->IsKinematic());
  EXPECT_TRUE(body->UseGravity());
  EXPECT_FALSE(g()->lockControll);
  EXPECT_EQ(g()->inputManager->Move(), Vector2(0, 1));
  EXPECT_TRUE(Ability<ThirdPersonSystem>()->IsEnabled());
  // He lands on the roof and walks on to the flag: the level is won.
  ASSERT_TRUE(h.StepUntil([&] { return g()->gameOver; }, 15));
  EXPECT_GT(g()->rewardLife, 0);
}

TEST_F(ArrowLift, AnArrowTouchedWhileSteeringIsLockedIsUsedUpWithoutLifting) {
  GameData::Instance().levelSelected = 12;
  GameObject* arrow = h.world().CreateGameObject("Arrow");
  arrow->AddComponent<CollArrowUp>()->percentShow = 100;
  Ref<GameObject> ref(arrow);
  h.Step(1);
  ASSERT_TRUE(ref);
  g()->lockControll = true;  // knocked off, walking in or on the roof
  arrow->GetComponent<CollArrowUp>()->OnTriggerEnter(nullptr);
  h.Step(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(g()->moveArrow);
}

TEST_F(ArrowLift, ALiftFinishesAndUnlocksControlAfterAGameOver) {
  g()->typeHold = ETypeHold::Climb;
  g()->MoveArrowItem();
  h.Step(10);
  g()->OnGameOver(false, EGameOverReason::Overtime);
  ASSERT_TRUE(h.StepUntil([&] { return !g()->moveArrow; }, 10));
  EXPECT_FALSE(g()->lockControll);
  EXPECT_TRUE(g()->gameOver);
  EXPECT_NEAR(hero()->Position().y, g()->totalHeight + 1, 0.5f);
}

TEST(ArrowLiftFaces, ALiftBesideAnotherFaceLandsFacingTheRoof) {
  // Yaw 0 would walk a hero beside the right or back face along the edge and off the tower.
  const struct {
    Vector3 at;
    float yaw;
  } faces[] = {{{4.7f, 12, 0.5f}, -90}, {{0, 12, 4.7f}, 180}, {{-4.7f, 12, -0.5f}, 90}};
  for (auto f : faces) {
    ScenarioHarness fresh;
    GameManager::RequestRun(EGameMode::Levels, 3);
    ASSERT_TRUE(fresh.LoadScene("Game"));
    auto g = [] { return GameManager::Find(); };
    auto hero = [&] { return g()->myHeroNow->transform(); };
    ASSERT_TRUE(fresh.StepUntil([&] { return g() && g()->myHeroNow && !g()->IsBuilding(); }, 30));
    g()->ocean = nullptr;
    g()->lockControll = false;
    hero()->SetPosition(f.at);
    g()->typeHold = ETypeHold::Climb;
    g()->MoveArrowItem();
    ASSERT_TRUE(fresh.StepUntil([&] { return !g()->moveArrow; }, 10));
    EXPECT_NEAR(Mathf::DeltaAngle(hero()->EulerAngles().y, f.yaw), 0.0f, 1e-3f) << f.yaw;
    // (The walk onto the roof is steered relative to the camera, which here still looks at the
    // front face; the headless autoplay runs cover it from every face.)
  }
}
