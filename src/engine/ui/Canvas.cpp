/*
 * Fits a canvas to the screen or to a camera's view and converts between screen, world and clip
 * space. EffectiveMode and ViewCamera settle which camera applies, and the placement and
 * conversion methods build on them, so drawing and pointer rays agree. UpdateRoot writes the
 * rectangle and transform from the current screen, camera and scale factor. Enabling and disabling
 * mark the layout as changed and keep the event system's list of canvases current.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Reflection.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIChanges.h"
#include "engine/ui/UILayout.h"

#include <cmath>

namespace spire {

// UpdateRoot divides by this factor, so zero, negative and NaN values all become 1e-4.
void Canvas::SetScaleFactor(float s) { scaleFactor_ = s > 1e-4f ? s : 1e-4f; }

// An ancestor canvas counts even when it is disabled.
bool Canvas::IsRootCanvas() const {
  for (Transform* t = transform()->Parent(); t; t = t->Parent())
    if (t->gameObject()->GetComponent<Canvas>()) return false;
  return true;
}

// Only a world canvas falls back to the main camera. A camera canvas whose own camera is missing
// or disabled gets null, which EffectiveMode turns into an overlay.
Camera* Canvas::ViewCamera() const {
  if (Camera* c = worldCamera.Get(); c && c->IsActiveAndEnabled()) return c;
  if (renderMode == RenderMode::WorldSpace) return Camera::Main();
  return nullptr;
}

RenderMode Canvas::EffectiveMode() const {
  if (renderMode == RenderMode::ScreenSpaceCamera && !ViewCamera()) return RenderMode::ScreenSpaceOverlay;
  return renderMode;
}

void Canvas::UpdateRoot() {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) rt = gameObject()->AddComponent<RectTransform>();
  const RenderMode mode = EffectiveMode();
  // A world canvas keeps its own size and pose; it only needed the RectTransform ensured above.
  if (mode == RenderMode::WorldSpace) return;
  Camera* cam = mode == RenderMode::ScreenSpaceCamera ? ViewCamera() : nullptr;
  Rect pixels = cam ? cam->PixelRect()
                    : Rect(0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
  const float s = scaleFactor_;
  // A 1920 x 1080 screen at scale factor 2 gives a canvas of 960 x 540 units.
  Vector2 size{pixels.width / s, pixels.height / s};
  // The anchors must coincide for sizeDelta to be the full size rather than an offset from a
  // parent's rectangle. The setters here run only on a difference, so an unchanged canvas writes
  // nothing.
  if (rt->AnchorMin() != rt->AnchorMax()) rt->SetAnchorMax(rt->AnchorMin());
  if (rt->SizeDelta() != size) rt->SetSizeDelta(size);
  if (rt->Pivot() != Vector2(0.5f, 0.5f)) rt->SetPivot({0.5f, 0.5f});

  // The pivot is at the centre, so the position is the middle of the pixel rectangle: (960, 540)
  // for 1920 x 1080.
  Vector3 pos{pixels.x + pixels.width * 0.5f, pixels.y + pixels.height * 0.5f, 0};
  Quaternion rot = Quaternion::Identity();
  float worldScale = s;
  if (cam) {
    // Fill the view at planeDistance: one canvas unit covers the view height / canvas height.
    const Transform* ct = cam->transform();
    const float d = planeDistance;
    // In perspective the visible height grows with distance: a 90 degree field of view at distance
    // 100 shows 200 world units, so a canvas 1000 units high gets scale 0.2. An orthographic view
    // shows twice its size at any distance.
    const float viewHeight = cam->orthographic ? 2 * cam->orthographicSize
                                               : 2 * d * std::tan(cam->fieldOfView * 0.5f * Mathf::kDeg2Rad);
    pos = ct->Position() + ct->Forward() * d;
    rot = ct->Rotation();
    worldScale = size.y > 0 ? viewHeight / size.y : 1;
  }
  Transform* t = transform();
  if (t->Position() != pos) t->SetPosition(pos);
  if (!(t->Rotation() == rot)) t->SetRotation(rot);
  // Dividing by the parent's scale keeps the wanted world scale: 2 under a parent scaled by 4
  // becomes a local 0.5. A zero parent axis leaves the value undivided.
  Vector3 parentScale = t->Parent() ? t->Parent()->LossyScale() : Vector3::One();
  auto div = [](float a, float b) { return b != 0 ? a / b : a; };
  Vector3 local{div(worldScale, parentScale.x), div(worldScale, parentScale.y),
                div(worldScale, parentScale.z)};
  if (t->LocalScale() != local) t->SetLocalScale(local);
}

// Always returns true: a world canvas with no camera at all uses the overlay ray. That ray starts
// at z -100000, the same bound WorldToClip uses for overlays.
bool Canvas::ScreenRay(Vector2 screen, Vector3& origin, Vector3& direction) const {
  if (EffectiveMode() != RenderMode::ScreenSpaceOverlay) {
    if (Camera* cam = ViewCamera()) {
      cam->ScreenPointToRay(screen, origin, direction);
      return true;
    }
  }
  // Overlay space is screen pixels; look straight along +z.
  origin = {screen.x, screen.y, -100000};
  direction = {0, 0, 1};
  return true;
}

Vector2 Canvas::WorldToScreenPoint(Vector3 world) const {
  if (EffectiveMode() != RenderMode::ScreenSpaceOverlay) {
    if (Camera* cam = ViewCamera()) {
      Vector3 p = cam->WorldToScreenPoint(world);
      return {p.x, p.y};
    }
  }
  return {world.x, world.y};
}

Matrix4x4 Canvas::WorldToClip() const {
  const float w = static_cast<float>(Screen::Width());
  const float h = static_cast<float>(Screen::Height());
  if (EffectiveMode() != RenderMode::ScreenSpaceOverlay) {
    if (Camera* cam = ViewCamera()) {
      // The camera's clip space covers its viewport; map it onto the whole screen.
      Rect px = cam->PixelRect();
      Matrix4x4 fit;
      if (w > 0 && h > 0) {
        fit(0, 0) = px.width / w;
        fit(1, 1) = px.height / h;
        // Scale and offset place the viewport within the screen: with w = 1000, a viewport at x
        // 500 and 500 wide gets scale 0.5 and offset 0.5, so clip -1..1 becomes 0..1, the right
        // half.
        fit(0, 3) = (2 * px.x + px.width) / w - 1;
        fit(1, 3) = (2 * px.y + px.height) / h - 1;
      }
      return fit * cam->ViewProjectionMatrix();
    }
  }
  return Matrix4x4::Orthographic(0, w, 0, h, -100000, 100000);
}

// Does nothing when there is no current world.
void Canvas::ForceUpdateCanvases() {
  if (World* w = World::Current()) UILayout::LayoutWorld(*w, true);
}

void Canvas::OnEnable() {
  UIChanges::MarkLayout();
  // Pairs with the unregistration in OnDisable, so the event system holds a canvas only while it
  // is enabled; a world without an event system is accepted.
  if (EventSystem* es = EventSystem::Of(GetWorld())) es->RegisterCanvas(this);
}

void Canvas::OnDisable() {
  UIChanges::MarkLayout();
  if (EventSystem* es = EventSystem::Of(GetWorld())) es->UnregisterCanvas(this);
}

void Canvas::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("renderMode", renderMode);
  v.Field("worldCamera", worldCamera);
  v.Field("planeDistance", planeDistance);
  v.Field("sortingOrder", sortingOrder);
}

}  // namespace spire
