#include "RenderTestWorld.h"

#include "engine/core/Transform.h"

#include <gtest/gtest.h>

using namespace spire;
using spire::testing::RenderTestWorld;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A 200 × 100 screen and a camera at the origin looking along +z with a 90° vertical field of
// view: at distance 10 the view spans y -10..10 and x -20..20.
TEST(Camera, WorldToScreenOfAKnownCamera) {
  RenderTestWorld t(200, 100);
  Camera* cam = t.AddCamera({0, 0, 0}, {}, 90);
  struct Case {
    Vector3 world, screen;
  };
  const Case cases[] = {
      {{0, 0, 10}, {100, 50, 10}},                               // centre
      {{0, 10, 10}, {100, 100, 10}},                             // top edge: origin at the bottom left
      {{20, 0, 10}, {200, 50, 10}},                              // right edge
      {{-10, -5, 10}, {50, 25, 10}}, {{0, 0, 2}, {100, 50, 2}},  // z is the distance in front
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.world.x << "," << c.world.y << "," << c.world.z);
    ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
    ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
  }
}

TEST(Camera, ScreenPointsFollowTheCameraPoseAndViewport) {
  RenderTestWorld t(200, 100);
  Camera* cam = t.AddCamera({5, 1, 0}, {0, 90, 0}, 90);  // yaw 90: looks along +x
  ExpectNear(cam->WorldToScreenPoint({15, 1, 0}), {100, 50, 10});
  // +z is to the camera's left when it looks along +x.
  EXPECT_LT(cam->WorldToScreenPoint({15, 1, 5}).x, 100);

  cam->SetRect({0.5f, 0, 0.5f, 1});  // right half of the screen
  Rect r = cam->PixelRect();
  EXPECT_FLOAT_EQ(r.x, 100);
  EXPECT_FLOAT_EQ(r.width, 100);
  EXPECT_FLOAT_EQ(cam->Aspect(), 1);
  ExpectNear(cam->WorldToScreenPoint({15, 1, 0}), {150, 50, 10});
  ExpectNear(cam->WorldToViewportPoint({15, 1, 0}), {0.5f, 0.5f, 10});
}

TEST(Camera, ViewportRectangleIsCutToTheScreen) {
  RenderTestWorld t(200, 100);
  Camera* cam = t.AddCamera({});
  cam->SetRect({-0.1f, 0.02f, 1, 1});  // a shaken camera: nudged left and up
  Rect r = cam->PixelRect();
  EXPECT_FLOAT_EQ(r.x, 0);
  EXPECT_NEAR(r.width, 180, 1e-3);
  EXPECT_NEAR(r.y, 2, 1e-3);
  EXPECT_NEAR(r.height, 98, 1e-3);
  EXPECT_FLOAT_EQ(cam->GetRect().x, -0.1f);  // the rectangle itself is kept as set
}

TEST(Camera, ScreenPointRayGoesThroughThePixel) {
  RenderTestWorld t(200, 100);
  Camera* cam = t.AddCamera({0, 2, -5}, {20, 0, 0});
  Vector3 target = {1, 0.5f, 3};
  Vector3 s = cam->WorldToScreenPoint(target);
  Vector3 origin, dir;
  cam->ScreenPointToRay({s.x, s.y}, origin, dir);
  Vector3 toTarget = (target - origin).Normalized();
  EXPECT_NEAR(Vector3::Dot(dir, toTarget), 1.0f, 1e-4f);
  EXPECT_NEAR(cam->WorldToScreenPoint(origin).z, cam->nearClipPlane, 1e-4f);
}

TEST(Camera, OrthographicCameraMapsItsSizeToTheScreen) {
  RenderTestWorld t(200, 100);
  Camera* cam = t.AddCamera({0, 0, -10});
  cam->orthographic = true;
  cam->orthographicSize = 5;  // half height 5, half width 10
  ExpectNear(cam->WorldToScreenPoint({10, 5, 0}), {200, 100, 10});
  ExpectNear(cam->WorldToScreenPoint({-10, -5, 3}), {0, 0, 13});
}

TEST(Camera, MainCameraIsTheFirstEnabledOneTaggedMainCamera) {
  RenderTestWorld t;
  Camera* untagged = t.AddCamera({});
  untagged->gameObject()->SetTag("Untagged");
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera* main = t.AddCamera({1, 0, 0});
  EXPECT_EQ(Camera::Main(), main);
  main->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  main->SetEnabled(true);
  main->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  main->gameObject()->SetActive(true);
  EXPECT_EQ(Camera::Main(), main);
  t.world().DestroyImmediate(main->gameObject());
  EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(Camera, CamerasDrawInDepthOrder) {
  RenderTestWorld t;
  Camera* a = t.AddCamera({});
  Camera* b = t.AddCamera({});
  a->depth = 2;
  b->depth = -1;
  auto all = Camera::AllCameras();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], b);
  EXPECT_EQ(all[1], a);
}

}  // namespace
