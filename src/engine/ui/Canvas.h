#pragma once
// The root of an interface tree. A root canvas places and sizes its own rectangle:
//   ScreenSpaceOverlay  the world space of the canvas is screen pixels (origin bottom left, z 0);
//                       drawn over everything.
//   ScreenSpaceCamera   the canvas fills the view of `worldCamera` at `planeDistance` in front
//                       of it; without a camera it behaves as an overlay.
//   WorldSpace          the canvas keeps its own Transform and rectangle; it is seen through
//                       `worldCamera` (or the main camera).
// Its size in canvas units is the screen size divided by the scale factor (set by a
// CanvasScaler on the same object, 1 otherwise). Canvases draw in order of sortingOrder
// (camera and world canvases before overlays); pointer events test them in reverse.
// A canvas under another canvas is part of that canvas.

#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/render/Camera.h"

namespace spire {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas final : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;    // ScreenSpaceCamera / WorldSpace
  float planeDistance = 100;  // world units in front of the camera
  int sortingOrder = 0;       // higher draws later (on top)

  float ScaleFactor() const { return scaleFactor_; }  // screen pixels per canvas unit
  void SetScaleFactor(float s);                       // used by CanvasScaler
  bool IsRootCanvas() const;
  // The mode actually in effect (a camera canvas without a camera acts as an overlay).
  RenderMode EffectiveMode() const;

  // Places and sizes the root rectangle for the current screen and camera.
  void UpdateRoot();

  // The ray of a screen point in world space (overlay: straight along +z in pixel space).
  bool ScreenRay(Vector2 screen, Vector3& origin, Vector3& direction) const;
  Vector2 WorldToScreenPoint(Vector3 world) const;
  // World space to clip space, for drawing (overlay: pixels to -1..1).
  Matrix4x4 WorldToClip() const;

  // Lays out every canvas of the current world now, whole trees (the frame's own pass, before
  // events and before drawing, walks only what changed).
  static void ForceUpdateCanvases();

  int registrationOrder() const { return order_; }

  void VisitFields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Camera* ViewCamera() const;  // the camera the canvas is seen through, or null

  friend class EventSystem;
  float scaleFactor_ = 1;
  int order_ = 0;
};

}  // namespace spire
