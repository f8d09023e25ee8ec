#pragma once
// A view into the scene: perspective (or orthographic) projection, clip planes and a viewport
// rectangle in fractions of the screen. Screen positions are pixels with the origin at the
// bottom left; the z of a screen or viewport point is the distance in front of the camera in
// world units. The view is left-handed: the camera looks along its +z.

#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Reflection.h"
#include "engine/render/Frustum.h"

#include <vector>

namespace spire {

enum class CameraClearFlags { Skybox = 0, SolidColor = 1, Depth = 2, Nothing = 3 };

class Camera : public Component {
 public:
  ~Camera() override;
  void VisitFields(FieldVisitor& v) override;

  float fieldOfView = 60;      // vertical, degrees (perspective)
  float nearClipPlane = 0.3f;  // world units
  float farClipPlane = 1000;
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height in world units
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor = {0.19f, 0.30f, 0.47f, 1};
  float depth = 0;  // cameras draw in ascending depth
  LayerMask cullingMask = LayerMask(0xFFFFFFFFu);

  // The first enabled camera tagged "MainCamera" in the current world, or null.
  static Camera* Main();
  // Enabled cameras of the current world (or of `world`), in drawing order.
  static std::vector<Camera*> AllCameras(const World* world = nullptr);

  // Viewport in fractions of the screen (x, y from the bottom left, width, height).
  Rect GetRect() const { return {rect_.x, rect_.y, rect_.z, rect_.w}; }
  void SetRect(Rect r) { rect_ = {r.x, r.y, r.width, r.height}; }
  // The viewport in pixels, clipped to the screen.
  Rect PixelRect() const;
  float Aspect() const;  // width / height of the pixel rectangle

  Matrix4x4 WorldToCameraMatrix() const;
  Matrix4x4 ProjectionMatrix() const;  // clip depth -1..1
  Matrix4x4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }
  Frustum GetFrustum() const { return Frustum::FromMatrix(ViewProjectionMatrix()); }

  Vector3 WorldToViewportPoint(Vector3 world) const;  // x, y 0..1 over the viewport
  Vector3 WorldToScreenPoint(Vector3 world) const;    // pixels
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  // The ray from the camera through a pixel: origin on the near plane, unit direction.
  void ScreenPointToRay(Vector2 screen, Vector3& origin, Vector3& direction) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vector4 rect_ = {0, 0, 1, 1};
};

}  // namespace spire
