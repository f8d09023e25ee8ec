/*
 * Keeps enabled cameras in one static list and converts points between world, viewport and screen
 * space. World points pass through the view matrix, the projection with its divide by w, and then
 * the pixel rectangle. The way back inverts no matrix: it rebuilds a camera-space point from the
 * field of view or orthographic size, then applies the transform. Both ways take their aspect from
 * PixelRect, so a round trip needs the screen size and viewport to stay the same.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <algorithm>

namespace spire {
namespace {
std::vector<Camera*>& Registry() {
  static std::vector<Camera*> all;
  return all;
}
}  // namespace

// Erasing again here keeps a dead pointer out of the list even if OnDisable did not run; erasing
// an absent camera does nothing.
Camera::~Camera() { std::erase(Registry(), this); }

void Camera::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("fieldOfView", fieldOfView);
  v.Field("nearClipPlane", nearClipPlane);
  v.Field("farClipPlane", farClipPlane);
  v.Field("orthographic", orthographic);
  v.Field("orthographicSize", orthographicSize);
  v.Field("clearFlags", clearFlags);
  v.Field("backgroundColor", backgroundColor);
  v.Field("depth", depth);
  v.Field("cullingMask", cullingMask);
  v.Field("rect", rect_);
}

void Camera::OnEnable() {
  // The search keeps a camera from being listed twice, which would make AllCameras return it
  // twice.
  if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}
void Camera::OnDisable() { std::erase(Registry(), this); }

Camera* Camera::Main() {
  World* world = World::Current();
  for (Camera* c : Registry())
    if (c->GetWorld() == world && c->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::AllCameras(const World* world) {
  if (!world) world = World::Current();
  std::vector<Camera*> out;
  for (Camera* c : Registry())
    if (c->GetWorld() == world) out.push_back(c);
  // The sort is stable, so cameras of equal depth keep the order in which they were enabled.
  std::stable_sort(out.begin(), out.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

Rect Camera::PixelRect() const {
  // Parts of the rectangle outside the screen are cut off (a viewport nudged sideways
  // squeezes the picture rather than moving it off screen).
  float x0 = Mathf::Clamp01(rect_.x), y0 = Mathf::Clamp01(rect_.y);
  // The far edges are clamped separately from the near ones: x = -0.25 with width 1 gives x0 = 0
  // and x1 = 0.75, three quarters of the screen. A rectangle wholly outside ends up with no area.
  float x1 = Mathf::Clamp01(rect_.x + rect_.z), y1 = Mathf::Clamp01(rect_.y + rect_.w);
  float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

float Camera::Aspect() const {
  Rect r = PixelRect();
  // An empty viewport counts as square, which avoids dividing by zero.
  return r.height > 0 && r.width > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
  Transform* t = transform();
  // Unit scale keeps the object's own scale from stretching the view.
  return Matrix4x4::TRS(t->Position(), t->Rotation(), Vector3::One()).Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
  float n = std::max(1e-4f, nearClipPlane);
  float f = std::max(n + 1e-3f, farClipPlane);
  if (orthographic) {
    float h = orthographicSize, w = orthographicSize * Aspect();
    return Matrix4x4::Orthographic(-w, w, -h, h, n, f);
  }
  return Matrix4x4::Perspective(Mathf::Clamp(fieldOfView, 1e-2f, 179.0f), Aspect(), n, f);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 view = WorldToCameraMatrix().MultiplyPoint3x4(world);
  Vector4 clip = ProjectionMatrix() * Vector4(view.x, view.y, view.z, 1);
  // A point in the plane of a perspective camera has w near 0, so a tiny value stands in for it.
  // Behind the camera w stays negative and x and y come out mirrored; callers must check z.
  float w = std::fabs(clip.w) > 1e-7f ? clip.w : 1e-7f;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  Rect r = PixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  Rect r = PixelRect();
  return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f, r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  float nx = v.x * 2 - 1, ny = v.y * 2 - 1;
  Vector3 local;
  if (orthographic) {
    local = {nx * orthographicSize * Aspect(), ny * orthographicSize, v.z};
  } else {
    // Half the view height at distance 1. With 60 degrees t is about 0.577, so viewport (1, 0.5,
    // 10) at aspect 2 becomes local (11.5, 0, 10).
    float t = std::tan(Mathf::Clamp(fieldOfView, 1e-2f, 179.0f) * Mathf::kDeg2Rad * 0.5f);
    local = {nx * v.z * t * Aspect(), ny * v.z * t, v.z};
  }
  Transform* tr = transform();
  return tr->Position() + tr->Rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

void Camera::ScreenPointToRay(Vector2 screen, Vector3& origin, Vector3& direction) const {
  origin = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  // A second point one unit deeper gives the direction for both projections: rays spread out in
  // perspective and run parallel in orthographic.
  Vector3 far = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane + 1});
  direction = (far - origin).Normalized();
}

}  // namespace spire
