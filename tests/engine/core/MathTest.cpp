/*
 * Pins down the conventions of the maths types by applying them to vectors with known results: the
 * direction of positive angles, the order of Euler rotations, the range of returned angles and the
 * clip-space depth. Rotations are compared by what they do to a vector or by the angle between
 * them, since different Euler triples can describe the same rotation. Comparisons that involve
 * rounding allow a small tolerance.
 */
#include "engine/core/Mathf.h"
#include "engine/core/Matrix4x4.h"

#include <gtest/gtest.h>

using namespace spire;

namespace {
// Checks the axes one by one, so a failure shows which of them is off.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Math, YawPlusNinetyTurnsForwardToRight) {
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
  Vector3 d = Quaternion::Euler(0, 90, 0) * Vector3::Forward();
  // With x as the first argument, the heading is measured from forward (+z) towards right (+x).
  EXPECT_NEAR(std::atan2(d.x, d.z) * Mathf::kRad2Deg, 90.0f, 1e-4f);
}

TEST(Math, EulerAppliesRollThenPitchThenYaw) {
  Quaternion q = Quaternion::Euler(30, 60, 45);
  Quaternion composed =
      Quaternion::Euler(0, 60, 0) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 0, 45);
  // The rightmost factor acts first. The vector has three different components, so a wrong order
  // would show.
  ExpectNear(q * Vector3(1, 2, 3), composed * Vector3(1, 2, 3));
  // Positive pitch looks down, positive roll turns right into up.
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down());
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up());
}

TEST(Math, EulerAnglesRoundTrip) {
  const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 5, 0}, {45, 180, 90}, {0, 0, 0}, {89, 10, 0}};
  for (Vector3 e : cases) {
    Vector3 back = Quaternion::Euler(e).EulerAngles();
    // Compares the rotations and not the triples, which need not come back as they went in.
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(back), Quaternion::Euler(e)), 0.01f)
        << e.x << "," << e.y << "," << e.z;
    EXPECT_GE(back.y, 0.0f);
    EXPECT_LT(back.y, 360.0f);
  }
  // Yaw is brought into the range from 0 up to 360: -90 + 360 = 270.
  EXPECT_NEAR(Quaternion::Euler(0, -90, 0).EulerAngles().y, 270.0f, 1e-3f);
}

TEST(Math, LookRotationAndFromTo) {
  Quaternion q = Quaternion::LookRotation(Vector3(1, 0, 0));
  ExpectNear(q * Vector3::Forward(), Vector3::Right());
  ExpectNear(q * Vector3::Up(), Vector3::Up());
  Quaternion down = Quaternion::LookRotation(Vector3::Down());  // forward parallel to up
  ExpectNear(down * Vector3::Forward(), Vector3::Down());
  Quaternion f = Quaternion::FromToRotation(Vector3(0, 0, 1), Vector3(0, 1, 0));
  ExpectNear(f * Vector3(0, 0, 1), Vector3(0, 1, 0));
  // Opposite vectors have a zero cross product, so the rotation axis has to be chosen another way.
  ExpectNear(Quaternion::FromToRotation(Vector3::Right(), Vector3::Left()) * Vector3::Right(),
             Vector3::Left());
}

TEST(Math, SlerpAndLerpStayNormalisedAndTakeTheShortWay) {
  Quaternion a = Quaternion::Euler(0, 10, 0), b = Quaternion::Euler(0, 350, 0);
  // 10 and 350 degrees are 20 apart through 0, so halfway is 0; the long way round would give 180.
  EXPECT_NEAR(Quaternion::Slerp(a, b, 0.5f).EulerAngles().y, 0.0f, 1e-3f);
  Quaternion l = Quaternion::Lerp(a, b, 0.5f);
  // Blending two unit quaternions by component shortens the result, so a length of 1 shows that it
  // was normalised again.
  EXPECT_NEAR(Quaternion::Dot(l, l), 1.0f, 1e-5f);
}

TEST(Math, ScalarHelpers) {
  // 10 - 350 is -340, and adding a full turn gives 20.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
  EXPECT_FLOAT_EQ(Mathf::FloatRemainder(-7, 3), -1);  // sign of the dividend
  EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2);
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
  // The factor 2 is clamped to 1, so the result stops at the end value.
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2), 10);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
}

TEST(Math, SmoothDampIsCriticallyDampedAndNeverOvershoots) {
  float v = 0, x = 0;
  float prev = 0;
  for (int i = 0; i < 200; ++i) {
    // v carries the speed from call to call, so it must be kept with x and reset along with it.
    // The limit of 1e9 is too high to matter here.
    x = Mathf::SmoothDamp(x, 10, v, 0.3f, 1e9f, 0.02f);
    EXPECT_LE(x, 10.0f);
    EXPECT_GE(x, prev);
    prev = x;
  }
  EXPECT_NEAR(x, 10.0f, 1e-3f);
  // After one smooth time a critically damped value has covered 1 - 3e^-2 ≈ 59%.
  v = 0;
  x = 0;
  // 15 steps of 0.02 s make 0.3 s, exactly one smooth time.
  for (int i = 0; i < 15; ++i) x = Mathf::SmoothDamp(x, 1, v, 0.3f, 1e9f, 0.02f);
  EXPECT_NEAR(x, 1.0f - 3.0f * std::exp(-2.0f), 0.02f);
  Vector3 vel;
  Vector3 p = Vector3::SmoothDamp(Vector3(), Vector3(10, 0, 0), vel, 0.1f, 2.0f, 0.02f);
  EXPECT_LE(p.x, 2.0f * 0.02f + 1e-5f);  // the speed limit holds
}

TEST(Math, MatrixInverseAndPoints) {
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
  // Scale, then rotation, then translation: (0,0,1) becomes (0,0,2), then (2,0,0), then (3,2,3).
  ExpectNear(m.MultiplyPoint3x4({0, 0, 1}), {3, 2, 3});
  ExpectNear(m.Inverse().MultiplyPoint3x4({3, 2, 3}), {0, 0, 1});
  Matrix4x4 p = Matrix4x4::Perspective(60, 1, 0.3f, 100);
  Vector3 ndc = p.MultiplyPoint({0, 0, 0.3f});
  EXPECT_NEAR(ndc.z, -1.0f, 1e-4f);  // near plane at -1, +z into the screen
}
