// The core's ground test, airborne gravity and root motion, on a bare character with no
// ability active.

#include "AbilityRig.h"
#include "engine/core/Mathf.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

using namespace spire;
using namespace ability_test;

namespace {

// A wide slab tilted about x by `degrees`, whose top surface passes 0.1 below `foot`.
void Slope(AbilityRig& rig, Vector3 foot, float degrees) {
  Quaternion q = Quaternion::Euler(degrees, 0, 0);
  Vector3 up = q * Vector3::Up();
  // The ray runs straight down from foot + 0.1: put the surface 0.2 below that point.
  Vector3 surface = foot - Vector3::Up() * 0.1f;
  Vector3 centre = surface - up * 0.5f;
  rig.Box(centre, {6, 1, 6}, {degrees, 0, 0});
}

}  // namespace

TEST(Ground, SlopeAtTheLimitIsNotGroundAndAFlatterOneIs) {
  struct Case {
    float degrees;
    bool ground;
  };
  const Case cases[] = {{0, true}, {30, true}, {44.9f, true}, {45, false}, {45.1f, false}, {60, false}};
  for (const Case& c : cases) {
    AbilityRig rig;
    Vector3 foot{0, 20, 0};
    Slope(rig, foot, c.degrees);
    rig.body->SetUseGravity(false);
    rig.hero->transform()->SetPosition(foot);
    rig.Tick();
    SCOPED_TRACE(::testing::Message() << c.degrees << " degrees");
    EXPECT_EQ(rig.core->IsGrounded(), c.ground);
    if (c.ground) {
      EXPECT_NEAR(rig.core->GroundNormal().y, std::cos(c.degrees * Mathf::kDeg2Rad), 1e-4f);
    } else {
      EXPECT_EQ(rig.core->GroundNormal(), Vector3::Up());
    }
  }
}

TEST(Ground, RayReachesAQuarterBelowTheFeet) {
  for (float gap : {0.0f, 0.1f, 0.24f, 0.26f, 0.5f}) {
    AbilityRig rig;
    rig.body->SetUseGravity(false);
    rig.hero->transform()->SetPosition({0, gap, 0});
    rig.Tick();
    SCOPED_TRACE(::testing::Message() << "gap " << gap);
    EXPECT_EQ(rig.core->IsGrounded(), gap < 0.25f);
  }
}

TEST(Ground, RisingFastShortensTheRaySoTheFloorIsNotFound) {
  AbilityRig rig;
  rig.Tick(5);
  ASSERT_TRUE(rig.core->IsGrounded());
  // Out of reach of the floor and rising at 3: the next ticks use the 0.01 ray.
  rig.hero->transform()->SetPosition({0, 0.4f, 0});
  rig.body->SetVelocity({0, 3, 0});
  rig.Tick();
  EXPECT_FALSE(rig.core->IsGrounded());
  EXPECT_FLOAT_EQ(rig.core->GroundCheckDistance(), 0.01f);
  // Right above the floor, still rising at 2 or more: the floor is not found.
  rig.hero->transform()->SetPosition({0, 0.05f, 0});
  rig.Tick();
  EXPECT_GE(rig.body->Velocity().y + 0.4f, 2.0f);
  EXPECT_FALSE(rig.core->IsGrounded());
  // Slower than 2 upward: the configured length again.
  rig.hero->transform()->SetPosition({0, 1, 0});
  rig.body->SetVelocity({0, 1.5f, 0});
  rig.Tick();
  EXPECT_FLOAT_EQ(rig.core->GroundCheckDistance(), 0.35f);
}

TEST(Ground, AirborneFallIsTwiceWorldGravity) {
  AbilityRig rig;
  rig.hero->transform()->SetPosition({0, 30, 0});
  rig.body->SetVelocity({0, 0, 0});
  rig.Tick();
  float v0 = rig.body->Velocity().y;
  rig.Tick(10);
  float expected = Physics::Gravity().y * 2 * 10 * Time::FixedDeltaTime();
  EXPECT_NEAR(rig.body->Velocity().y - v0, expected, 0.01f);

  rig.core->m_ApplyExtraGravity = false;
  v0 = rig.body->Velocity().y;
  rig.Tick(10);
  EXPECT_NEAR(rig.body->Velocity().y - v0, expected / 2, 0.01f);
}

TEST(Ground, WithoutBodyGravityNoForceIsAddedAndTheRayIsReset) {
  AbilityRig rig;
  rig.body->SetUseGravity(false);
  rig.hero->transform()->SetPosition({0, 30, 0});
  rig.body->SetVelocity({1, 0.5f, 0});
  rig.core->GroundCheckDistance(0.01f);
  rig.Tick(5);
  EXPECT_FLOAT_EQ(rig.core->GroundCheckDistance(), 0.35f);
  EXPECT_NEAR(rig.body->Velocity().y, 0.5f, 1e-4f);
  EXPECT_NEAR(rig.body->Velocity().x, 1.0f, 1e-4f);
}

TEST(Ground, GroundedBodyKeepsNoUpwardSpeed) {
  AbilityRig rig;
  rig.Tick(5);
  ASSERT_TRUE(rig.core->IsGrounded());
  rig.body->SetVelocity({0, 1.5f, 0});
  rig.Tick();
  EXPECT_LT(rig.body->Velocity().y, 0.01f);  // clamped to 0 before the step (solver noise aside)
  EXPECT_TRUE(rig.core->IsGrounded());
  // Downward speed is capped at 50.
  rig.body->SetVelocity({0, -80, 0});
  rig.hero->transform()->SetPosition({0, 0.05f, 0});
  rig.Tick();
  EXPECT_GE(rig.body->Velocity().y, -50.0f - 0.5f);
}

TEST(Ground, StandingStillOnTheFloorStaysPut) {
  AbilityRig rig;
  Vector3 start = rig.hero->transform()->Position();
  rig.Tick(500);  // 10 s
  EXPECT_TRUE(rig.core->IsGrounded());
  EXPECT_LT(Vector3::Distance(rig.hero->transform()->Position(), start), 0.01f);
  EXPECT_EQ(rig.body->Constraints(), RigidbodyConstraints::FreezeRotation);
}
