// Layout rectangles: anchors under the canvas scaler at several screen sizes, pivots and
// offsets, screen/local conversion, and moves made directly on the Transform.

#include "ExpectRect.h"
#include "UITestSupport.h"

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

namespace spire::testing {
namespace {

struct ScreenCase {
  int width, height;
  float match;
  float scale;
  Rect header;  // anchored to the top edge, 30 units from the sides, 40 below the top
  Rect corner;  // anchored to the bottom-right corner, 20 units in
};

TEST(RectLayout, AnchoredElementsFollowTheScreenThroughTheScaler) {
  const ScreenCase cases[] = {
      {1080, 1920, 0, 1.0f, {30, 1680, 1020, 200}, {960, 20, 100, 50}},
      {540, 960, 0, 0.5f, {15, 840, 510, 100}, {480, 10, 50, 25}},
      // A taller phone with the width matched: same scale, the header stays at the top.
      {1080, 2400, 0, 1.0f, {30, 2160, 1020, 200}, {960, 20, 100, 50}},
      // A wider tablet with the height matched.
      {1440, 1920, 1, 1.0f, {30, 1680, 1380, 200}, {1320, 20, 100, 50}},
      {1440, 2560, 1, 4.0f / 3.0f, {40, 2240, 1360, 266.667f}, {1280, 26.667f, 133.333f, 66.667f}},
  };
  for (const ScreenCase& c : cases) {
    UIWorld ui(c.width, c.height);
    GameObject* canvas = ui.MakeCanvas("Canvas", c.match);
    GameObject* header = ui.AddElement(canvas, "Header", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {-60, 200}});
    GameObject* corner = ui.AddElement(canvas, "Corner", {{1, 0}, {1, 0}, {1, 0}, {-20, 20}, {100, 50}});
    ui.Layout();
    const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->ScaleFactor(), c.scale, 1e-4f) << what;
    ExpectRect(UIWorld::ScreenRect(header), c.header, what + " header", 0.01f);
    ExpectRect(UIWorld::ScreenRect(corner), c.corner, what + " corner", 0.01f);
  }
}

TEST(RectLayout, ScaleFactorBlendsWidthAndHeightLogarithmically) {
  CanvasScaler scaler;
  scaler.matchWidthOrHeight = 0.5f;
  // Width ratio 1, height ratio 1.25: the factor is their geometric mean.
  EXPECT_NEAR(scaler.ComputeScaleFactor(1080, 2400), std::sqrt(1.25f), 1e-5f);
  scaler.screenMatchMode = ScreenMatchMode::Expand;
  EXPECT_NEAR(scaler.ComputeScaleFactor(1080, 2400), 1.0f, 1e-6f);
  scaler.screenMatchMode = ScreenMatchMode::Shrink;
  EXPECT_NEAR(scaler.ComputeScaleFactor(1080, 2400), 1.25f, 1e-6f);
  scaler.uiScaleMode = ScaleMode::ConstantPixelSize;
  scaler.scaleFactor = 2;
  EXPECT_EQ(scaler.ComputeScaleFactor(1080, 2400), 2.0f);
}

TEST(RectLayout, ScreenChangesRelayoutTheCanvas) {
  UIWorld ui(1080, 1920);
  GameObject* canvas = ui.MakeCanvas();
  GameObject* corner = ui.AddElement(canvas, "Corner", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}});
  ExpectRect(UIWorld::ScreenRect(corner), {980, 1820, 100, 100}, "before", 0.01f);
  Screen::SetSize(540, 960);
  ui.Step();
  ExpectRect(UIWorld::ScreenRect(corner), {490, 910, 50, 50}, "after the window shrank", 0.01f);
}

struct PivotCase {
  Vector2 pivot;
  Vector2 localPosition;  // of the pivot, in the parent's space
  Rect rect;              // in the element's own space
};

TEST(RectLayout, PivotPlacesTheRectangleAroundTheAnchoredPosition) {
  // Anchored at the parent's centre (a 400 × 300 panel) with anchoredPosition (10, 20), 100 × 50.
  const PivotCase cases[] = {
      {{0.5f, 0.5f}, {10, 20}, {-50, -25, 100, 50}},
      {{0, 0}, {10, 20}, {0, 0, 100, 50}},
      {{1, 1}, {10, 20}, {-100, -50, 100, 50}},
      {{0, 1}, {10, 20}, {0, -50, 100, 50}},
  };
  for (const PivotCase& c : cases) {
    UIWorld ui;
    GameObject* canvas = ui.MakeCanvas();
    GameObject* panel =
        ui.AddElement(canvas, "Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300}});
    GameObject* e = ui.AddElement(panel, "E", {{0.5f, 0.5f}, {0.5f, 0.5f}, c.pivot, {10, 20}, {100, 50}});
    Vector3 lp = e->transform()->LocalPosition();
    EXPECT_NEAR(lp.x, c.localPosition.x, 1e-4f);
    EXPECT_NEAR(lp.y, c.localPosition.y, 1e-4f);
    ExpectRect(e->GetComponent<RectTransform>()->GetRect(), c.rect, "pivot", 0.01f);
  }
}

TEST(RectLayout, OffsetsInsetAStretchedElement) {
  UIWorld ui;
  GameObject* canvas = ui.MakeCanvas();
  GameObject* panel =
      ui.AddElement(canvas, "Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300}});
  GameObject* e = ui.AddElement(panel, "E", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  auto* rt = e->GetComponent<RectTransform>();
  rt->SetOffsetMin({10, 20});
  rt->SetOffsetMax({-30, -40});
  // 10 in from the left, 30 from the right, 20 from the bottom, 40 from the top.
  EXPECT_EQ(rt->SizeDelta(), Vector2(-40, -60));
  EXPECT_EQ(rt->AnchoredPosition(), Vector2(-10, -10));
  EXPECT_EQ(rt->OffsetMin(), Vector2(10, 20));
  EXPECT_EQ(rt->OffsetMax(), Vector2(-30, -40));
  ExpectRect(rt->GetRect(), {-180, -120, 360, 240}, "inset", 0.01f);
  EXPECT_EQ(e->transform()->LocalPosition(), Vector3(-10, -10, 0));

  // The parent growing keeps the insets.
  panel->GetComponent<RectTransform>()->SetSizeDelta({600, 300});
  ExpectRect(rt->GetRect(), {-280, -120, 560, 240}, "grown parent", 0.01f);
  EXPECT_EQ(rt->OffsetMin(), Vector2(10, 20));

  rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 5, 50);
  EXPECT_EQ(rt->AnchorMin().y, 1.0f);
  EXPECT_EQ(rt->AnchorMax().y, 1.0f);
  Rect screen = UIWorld::ScreenRect(e);
  Rect parent = UIWorld::ScreenRect(panel);
  EXPECT_NEAR(screen.YMax(), parent.YMax() - 5, 1e-3f);
  EXPECT_NEAR(screen.height, 50, 1e-3f);
}

TEST(RectLayout, ScreenPointsConvertToLocalPointsAndBack) {
  UIWorld ui(540, 960);  // scale 0.5
  GameObject* canvas = ui.MakeCanvas();
  GameObject* e = ui.AddElement(canvas, "E", {{0, 0}, {0, 0}, {0, 0}, {100, 200}, {300, 100}});
  auto* rt = e->GetComponent<RectTransform>();
  Vector2 local;
  ASSERT_TRUE(rt->ScreenPointToLocal({50 + 75, 100 + 25}, local));
  EXPECT_NEAR(local.x, 150, 1e-3f);
  EXPECT_NEAR(local.y, 50, 1e-3f);
  Vector2 back = rt->LocalToScreenPoint(local);
  EXPECT_NEAR(back.x, 125, 1e-3f);
  EXPECT_NEAR(back.y, 125, 1e-3f);
  EXPECT_TRUE(rt->ContainsScreenPoint({51, 101}));
  EXPECT_FALSE(rt->ContainsScreenPoint({49, 101}));

  // A quarter turn about z: local +x points up the screen.
  e->transform()->SetLocalEulerAngles({0, 0, 90});
  ASSERT_TRUE(rt->ScreenPointToLocal({50, 100 + 40}, local));
  EXPECT_NEAR(local.x, 80, 1e-3f);
  EXPECT_NEAR(local.y, 0, 1e-3f);
}

TEST(RectLayout, DirectTransformMovesAreTakenIntoTheAnchoredPosition) {
  UIWorld ui;
  GameObject* canvas = ui.MakeCanvas();
  GameObject* e =
      ui.AddElement(canvas, "E", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {100, 100}});
  // A mover or tween sets the local position; the layout keeps it.
  e->transform()->SetLocalPosition({60, -40, 0});
  ui.Step();
  EXPECT_EQ(e->GetComponent<RectTransform>()->AnchoredPosition(), Vector2(60, -40));
  EXPECT_EQ(e->transform()->LocalPosition(), Vector3(60, -40, 0));

  // Re-parenting keeps the world position when asked to.
  GameObject* other = ui.AddElement(canvas, "Other", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200}});
  Vector3 world = e->transform()->Position();
  e->transform()->SetParent(other->transform(), true);
  ui.Step();
  Vector3 after = e->transform()->Position();
  EXPECT_NEAR(after.x, world.x, 1e-3f);
  EXPECT_NEAR(after.y, world.y, 1e-3f);
}

TEST(RectLayout, CameraCanvasFillsTheViewAtItsPlaneDistance) {
  UIWorld ui(1080, 1920);
  GameObject* camGo = ui.world().CreateGameObject("Camera");
  auto* cam = camGo->AddComponent<Camera>();
  cam->fieldOfView = 60;
  camGo->transform()->SetPosition({2, 1, -5});
  camGo->transform()->SetEulerAngles({0, 30, 0});
  GameObject* canvasGo = ui.MakeCanvas();
  auto* canvas = canvasGo->GetComponent<Canvas>();
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = cam;
  canvas->planeDistance = 3;
  GameObject* corner = ui.AddElement(canvasGo, "Corner", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}});
  corner->AddComponent<Image>();
  ui.Layout();

  // Three units in front of the camera, facing the way it looks.
  Vector3 centre = canvasGo->transform()->Position();
  EXPECT_NEAR(Vector3::Distance(centre, camGo->transform()->Position()), 3, 1e-4f);
  EXPECT_NEAR(
      Vector3::Dot((centre - camGo->transform()->Position()).Normalized(), camGo->transform()->Forward()), 1,
      1e-5f);
  Vector3 corners[4];
  corner->GetComponent<RectTransform>()->GetWorldCorners(corners);
  Vector3 topRight = cam->WorldToScreenPoint(corners[2]);
  EXPECT_NEAR(topRight.x, 1080, 0.05f);
  EXPECT_NEAR(topRight.y, 1920, 0.05f);
  EXPECT_NEAR(topRight.z, 3, 1e-3f);

  auto* es = EventSystem::Of(&ui.world());
  ASSERT_NE(es->Raycast({1030, 1870}), nullptr);
  EXPECT_EQ(es->Raycast({1030, 1870})->Name(), "Corner");
  EXPECT_EQ(es->Raycast({900, 1870}), nullptr);
  Vector2 local;
  ASSERT_TRUE(corner->GetComponent<RectTransform>()->ScreenPointToLocal({1080 - 25, 1920 - 50}, local));
  EXPECT_NEAR(local.x, -25, 0.05f);
  EXPECT_NEAR(local.y, -50, 0.05f);

  // Without its camera the canvas acts as an overlay.
  Destroy(camGo);
  ui.Step(2);
  EXPECT_EQ(canvas->EffectiveMode(), RenderMode::ScreenSpaceOverlay);
  EXPECT_EQ(UIWorld::ScreenRect(corner).x, 980);
}

}  // namespace
}  // namespace spire::testing
