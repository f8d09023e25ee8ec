// The hero template on the test scene: standing, walking, turning, stopping at walls, jumping,
// falling and landing, as the player sees it.

#include "HeroFixture.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace spire;
using namespace hero_test;

namespace {

// Ticks after the hero's own components and records what each physics tick ended with.
class Probe : public Component {
 public:
  struct Tick {
    bool jumpActive;
    Vector3 velocity;
    Vector3 position;
    std::string active;
  };
  Ref<tps::ThirdPersonSystem> core;
  Ref<tps::JumpAbility> jump;
  Ref<Rigidbody> body;
  std::vector<Tick> ticks;

 protected:
  void FixedUpdate() override {
    auto* a = core->ActiveAbility();
    ticks.push_back({jump->Active, body->Velocity(), transform()->Position(), a ? a->TypeName() : "none"});
  }
};

float Horizontal(Vector3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

}  // namespace

class HeroOnFloor : public HeroScene {
 protected:
  void SetUp() override {
    HeroScene::SetUp();
    input->m_Camera = nullptr;  // steer in world axes: Move (0, 1) is +z
    probe = hero->AddComponent<Probe>();
    probe->core = core;
    probe->jump = jump;
    probe->body = body;
  }
  // The first recorded tick in which the jump was active.
  const Probe::Tick* TakeOff() const {
    for (const auto& t : probe->ticks)
      if (t.jumpActive) return &t;
    return nullptr;
  }
  Probe* probe = nullptr;
};

TEST_F(HeroOnFloor, StandsGroundedWithoutDriftingForTenSeconds) {
  Vector3 start = hero->transform()->Position();
  h.StepSeconds(10);
  EXPECT_TRUE(core->IsGrounded());
  EXPECT_EQ(core->ActiveAbility(), locomotion);
  EXPECT_EQ(BaseState(), "Grounded");
  EXPECT_LT(Vector3::Distance(hero->transform()->Position(), start), 0.005f);
  EXPECT_NEAR(Quaternion::Angle(hero->transform()->Rotation(), Quaternion::Identity()), 0, 0.01f);
}

TEST_F(HeroOnFloor, RunsAtTheRunClipSpeedAndStopsAtTheWall) {
  input->Move({0, 1});
  h.StepSeconds(1);
  float speed = Horizontal(body->Velocity());
  EXPECT_NEAR(speed, 4.0f, 0.1f);  // the run clip's root motion at Forward 1
  EXPECT_NEAR(animator->GetFloat("Forward"), 1.0f, 0.02f);
  EXPECT_NEAR(hero->transform()->Position().x, 0, 0.01f);

  h.StepSeconds(3);  // the wall's face is at z = 7.8
  float z = hero->transform()->Position().z;
  EXPECT_GT(z, 6.5f);
  EXPECT_LE(z, 7.8f - 0.3f + 0.01f);  // never inside it
  EXPECT_LT(animator->GetFloat("Forward"), 0.02f);
  EXPECT_LT(Horizontal(body->Velocity()), 0.05f);
  h.StepSeconds(1);
  EXPECT_NEAR(hero->transform()->Position().z, z, 0.01f);  // and stays there, still pushing
  EXPECT_EQ(core->ActiveAbility(), locomotion);
}

TEST_F(HeroOnFloor, TurnsTowardTheInputBeforeRunningThatWay) {
  input->Move({1, 0});  // world +x, 90 degrees to the right
  h.Step(2);
  EXPECT_GT(locomotion->m_TurnAmount, 1.0f);     // radians, toward the right
  EXPECT_GT(animator->GetFloat("Turn"), 0.05f);  // damped over 0.1 s
  h.StepSeconds(1);
  float yaw = hero->transform()->EulerAngles().y;
  EXPECT_NEAR(Mathf::DeltaAngle(yaw, 90), 0, 2.0f);
  EXPECT_GT(hero->transform()->Position().x, 1.0f);
  EXPECT_NEAR(body->Velocity().x, 4.0f, 0.2f);

  input->Move({-1, 0});  // straight back: turns the other way round through the back
  h.StepSeconds(1.5f);
  EXPECT_NEAR(Mathf::DeltaAngle(hero->transform()->EulerAngles().y, -90), 0, 2.0f);
  EXPECT_LT(body->Velocity().x, -3.5f);
}

TEST_F(HeroOnFloor, WalkButtonHoldsTheForwardValueAtHalf) {
  Input::SetButton("Walk", true);
  input->Move({0, 1});
  float highest = 0;
  for (int i = 0; i < 90; ++i) {
    h.Step();
    highest = std::max(highest, animator->GetFloat("Forward"));
  }
  EXPECT_LE(highest, 0.5f + 1e-4f);
  EXPECT_NEAR(Horizontal(body->Velocity()), 1.5f, 0.1f);  // the walk clip
  Input::SetButton("Walk", false);
  h.StepSeconds(1);
  EXPECT_NEAR(Horizontal(body->Velocity()), 4.0f, 0.1f);
}

TEST_F(HeroOnFloor, WallAheadSetsForwardToZeroWhileTheHeroStillTurns) {
  // Facing +x just in front of the wall (within the cast's reach at rest), asked to go into it.
  Place({0, 0, 7.8f - 0.38f});
  hero->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  input->Move({0, 1});
  h.Step(6);
  EXPECT_LT(animator->GetFloat("Forward"), 0.05f);
  EXPECT_LT(locomotion->m_ForwardAmount, 1e-6f);
  EXPECT_LT(animator->GetFloat("Turn"), -0.3f);  // turning left, toward the input
  h.StepSeconds(1.5f);
  EXPECT_NEAR(Mathf::DeltaAngle(hero->transform()->EulerAngles().y, 0), 0, 3.0f);
  EXPECT_LT(hero->transform()->Position().z, 7.5f + 0.01f);
  EXPECT_NEAR(hero->transform()->Position().x, 0, 0.05f);
}

TEST_F(HeroOnFloor, MovingJumpTakesOffAtSixUpAndSevenForward) {
  input->Move({0, 1});
  h.StepSeconds(0.5f);
  probe->ticks.clear();
  input->jumpButton().SetButtonState(true, false, true);
  h.Step(3);
  const Probe::Tick* t = TakeOff();
  ASSERT_NE(t, nullptr);
  EXPECT_FLOAT_EQ(t->velocity.y, 6.0f);
  EXPECT_NEAR(t->velocity.z, 7.0f, 1e-4f);
  EXPECT_NEAR(t->velocity.x, 0.0f, 1e-4f);
  EXPECT_FALSE(core->IsGrounded());
  EXPECT_FALSE(jump->UseRootMotion());

  // Up, over, and down again: the fall takes over after the top, the landing is soft.
  float top = 0;
  bool fell = false;
  for (int i = 0; i < 120 && !(fell && core->ActiveAbility() == locomotion); ++i) {
    h.Step();
    top = std::max(top, hero->transform()->Position().y);
    fell |= core->ActiveAbility() == fall;
  }
  EXPECT_TRUE(fell);
  EXPECT_NEAR(top, 6.0f * 6.0f / (2 * 2 * 9.81f), 0.1f);  // v² / 2g with double gravity
  EXPECT_EQ(core->ActiveAbility(), locomotion);
  EXPECT_FALSE(fall->isHardLand);
}

TEST_F(HeroOnFloor, JumpFacingAWallGoesStraightUp) {
  Place({0, 0, 7.0f});  // 0.8 from the wall's face, facing it
  h.Step(3);
  input->Move({0, 1});
  h.Step(2);
  probe->ticks.clear();
  input->jumpButton().SetButtonState(true, false, true);
  h.Step(3);
  const Probe::Tick* t = TakeOff();
  ASSERT_NE(t, nullptr);
  EXPECT_FLOAT_EQ(t->velocity.y, 6.0f);
  EXPECT_LT(Horizontal(t->velocity), 0.5f);  // only what root motion had left, no take-off speed
  EXPECT_EQ(jump->m_CurrentStatePlaying, "Air.Jump");
}

TEST_F(HeroOnFloor, JumpInPlaceIsDrivenByTheAnimation) {
  h.Step(3);
  probe->ticks.clear();
  input->jumpButton().SetButtonState(true, false, true);
  h.Step(3);
  ASSERT_NE(TakeOff(), nullptr);
  EXPECT_EQ(jump->m_CurrentStatePlaying, "Air.JumpInPlace");
  EXPECT_TRUE(jump->UseRootMotion());
  EXPECT_TRUE(jump->UseVerticalRootMotion());
  EXPECT_EQ(animatorManager->m_AnimatorStates[0]->State, "Air.JumpInPlace");

  float top = 0;
  float fastest = 0;
  for (int i = 0; i < 60; ++i) {
    h.Step();
    top = std::max(top, hero->transform()->Position().y);
    fastest = std::max(fastest, body->Velocity().y);
  }
  EXPECT_GT(top, 0.3f);      // the clip lifts the hero
  EXPECT_LT(fastest, 5.0f);  // and no take-off speed was given in code
  for (const auto& t : probe->ticks) EXPECT_LT(Horizontal(t.velocity), 0.05f);
  h.StepSeconds(1);
  EXPECT_EQ(core->ActiveAbility(), locomotion);
  EXPECT_FALSE(jump->UseRootMotion());
  EXPECT_FALSE(jump->UseVerticalRootMotion());
}

TEST_F(HeroOnFloor, ForcedJumpPressIsTakenWithinTwoFrames) {
  input->Move({0, 1});
  h.StepSeconds(0.5f);
  input->jumpButton().SetButtonState(true, false, false);  // as the run controller presses it
  int frames = 0;
  while (!jump->Active && frames < 5) {
    h.Step();
    ++frames;
  }
  EXPECT_TRUE(jump->Active);
  EXPECT_LE(frames, 2);
}

TEST_F(HeroOnFloor, LandingAtThirteenIsHardAndAtTwelvePointNineIsNot) {
  struct Case {
    float speed;
    bool hard;
  };
  for (Case c : {Case{-13.0f, true}, Case{-12.9f, false}, Case{-20.0f, true}, Case{-3.0f, false}}) {
    SCOPED_TRACE(::testing::Message() << "landing at " << c.speed);
    Place({0, 6, 0});
    ASSERT_TRUE(h.StepUntil([&] { return core->ActiveAbility() == fall; }, 2));
    ASSERT_GT(hero->transform()->Position().y, 1.0f);
    // Within reach of the ground ray, falling at the given speed: the next tick lands.
    Place({0, 0.2f, 0}, {0, c.speed, 0});
    ASSERT_TRUE(h.StepUntil([&] { return core->IsGrounded(); }, 0.1f));
    EXPECT_EQ(fall->isHardLand, c.hard);
    if (c.hard) {
      EXPECT_EQ(core->ActiveAbility(), fall);
      EXPECT_EQ(fall->m_CurrentStatePlaying, "Air.Hard Landing");
      EXPECT_TRUE(fall->UseRootMotion());
      // The hard landing plays to its end, then the ground abilities take over.
      ASSERT_TRUE(h.StepUntil([&] { return core->ActiveAbility() == locomotion; }, 1.5f));
      EXPECT_FALSE(fall->isHardLand);
      EXPECT_FALSE(fall->UseRootMotion());
    } else {
      EXPECT_NE(core->ActiveAbility(), fall);  // ended on the first grounded tick
      h.Step(3);
      EXPECT_EQ(core->ActiveAbility(), locomotion);
    }
  }
}

TEST_F(HeroOnFloor, FallFromTwelveMetresEndsInAHardLanding) {
  Place({0, 12, 0});
  ASSERT_TRUE(h.StepUntil([&] { return core->IsGrounded(); }, 3));
  EXPECT_TRUE(fall->isHardLand);
  EXPECT_EQ(fall->m_CurrentStatePlaying, "Air.Hard Landing");
  Place({0, 1.5f, 0});
  ASSERT_TRUE(h.StepUntil([&] { return core->IsGrounded() && !fall->Active; }, 3));
  EXPECT_FALSE(fall->isHardLand);
}

TEST_F(HeroOnFloor, NoActiveAbilityMeansRootMotionMovesNothing) {
  for (tps::ThirdPersonAbility* a :
       std::vector<tps::ThirdPersonAbility*>{locomotion, jump, fall, roll, crouch})
    a->SetEnabled(false);
  core->ExitActiveAbility();
  ASSERT_EQ(core->ActiveAbility(), nullptr);
  animator->CrossFade("Grounded", 0, 0);
  Vector3 start = hero->transform()->Position();
  for (int i = 0; i < 60; ++i) {
    animator->SetFloat("Forward", 1);
    h.Step();
  }
  EXPECT_GT(animator->DeltaPosition().Magnitude(), 0.01f);  // the run clip is playing
  EXPECT_LT(Vector3::Distance(hero->transform()->Position(), start), 0.005f);
}

TEST_F(HeroOnFloor, RollShrinksTheCapsuleAndRunsOutItsAnimation) {
  h.Step(3);
  input->rollButton().SetButtonState(true, false, false);
  h.Step(3);
  ASSERT_EQ(core->ActiveAbility(), roll);
  EXPECT_NEAR(capsule->Height(), 1.8f * 0.6f, 1e-5f);
  EXPECT_NEAR(capsule->Center().y, 0.9f * 0.6f, 1e-5f);
  h.Step(6);
  EXPECT_NEAR(body->Velocity().z, 8.0f, 1e-3f);
  ASSERT_TRUE(h.StepUntil([&] { return !roll->Active; }, 1.5f));
  EXPECT_NEAR(capsule->Height(), 1.8f, 1e-5f);
  EXPECT_GT(hero->transform()->Position().z, 4.0f);
  h.Step(3);
  EXPECT_EQ(core->ActiveAbility(), locomotion);
}

TEST_F(HeroOnFloor, LowCeilingKeepsTheHeroCrouched) {
  // Crouch with the button, then a ceiling comes down to 1.4.
  Input::SetButton("Crouch", true);
  h.Step(3);
  ASSERT_EQ(core->ActiveAbility(), crouch);
  EXPECT_NEAR(capsule->Height(), 1.08f, 1e-5f);
  Box("Ceiling", {0, 1.6f, 0}, {3, 0.4f, 3});
  Input::SetButton("Crouch", false);
  h.StepSeconds(1);
  EXPECT_EQ(core->ActiveAbility(), crouch);  // button up, but no room to stand
  EXPECT_FALSE(crouch->FreeAbove());

  // Crouch-walk out from under it; standing up again once the space above is free.
  input->Move({0, 1});
  ASSERT_TRUE(h.StepUntil([&] { return core->ActiveAbility() == locomotion; }, 5));
  EXPECT_GT(hero->transform()->Position().z, 1.5f - 0.3f);
  EXPECT_NEAR(capsule->Height(), 1.8f, 1e-5f);
}

TEST_F(HeroOnFloor, SomethingLowOverheadMakesTheHeroCrouchByItself) {
  // A trigger volume over the head (queries see triggers): nothing to bump into, but no room.
  GameObject* low = Box("LowBeam", {0, 1.5f, 0}, {3, 0.2f, 3});
  low->GetComponent<BoxCollider>()->SetTrigger(true);
  h.Step(3);
  EXPECT_EQ(core->ActiveAbility(), crouch);
  Destroy(low);
  EXPECT_TRUE(h.StepUntil([&] { return core->ActiveAbility() == locomotion; }, 0.2f));
}

TEST_F(HeroOnFloor, FreeOnMoveIgnoresThePlayerAndWalkableSlopes) {
  h.Step(3);
  ASSERT_LT(body->Velocity().SqrMagnitude(), 1e-4f);
  // At rest the cast reaches 0.25 beyond its 0.15 radius.
  GameObject* wall = Box("Near", {0, 1, 0.39f + 0.5f}, {2, 2, 1});
  h.Step(1);
  EXPECT_FALSE(locomotion->FreeOnMove(Vector3::Forward()));
  EXPECT_FALSE(locomotion->FreeOnMove());
  wall->transform()->SetPosition({0, 1, 0.41f + 0.5f});
  EXPECT_TRUE(locomotion->FreeOnMove(Vector3::Forward()));
  EXPECT_TRUE(locomotion->FreeOnMove());
  wall->transform()->SetPosition({0, 1, 0.3f + 0.5f});
  wall->SetTag("Player");
  EXPECT_TRUE(locomotion->FreeOnMove(Vector3::Forward()));
  EXPECT_TRUE(locomotion->FreeOnMove());
  Destroy(wall);
  h.Step();
  // Ramps rising ahead, their surface 0.1 beyond the cast's reach at its lowest end: a 30 degree
  // one is walkable, 60 is not; the forward form only stops at surfaces steeper than 60.
  struct Case {
    float degrees;
    bool freeAlong, freeForward;
  };
  for (Case c : {Case{30, true, true}, Case{44, true, true}, Case{55, false, true}, Case{61, false, false}}) {
    SCOPED_TRACE(::testing::Message() << c.degrees << " degrees");
    float a = c.degrees * Mathf::kDeg2Rad;
    Vector3 n{0, std::cos(a), -std::sin(a)};
    Vector3 low = hero->transform()->Position() + Vector3::Up() * (capsule->Radius() * 2);
    Vector3 onSurface = low - n * 0.25f;
    GameObject* ramp = Box("Ramp", onSurface - n * 0.1f, {2, 0.2f, 2}, {-c.degrees, 0, 0});
    EXPECT_EQ(locomotion->FreeOnMove(Vector3::Forward()), c.freeAlong);
    EXPECT_EQ(locomotion->FreeOnMove(), c.freeForward);
    h.world().DestroyImmediate(ramp);
  }
}
