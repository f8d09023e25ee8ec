/*
 * Moves the content's anchored position from drags, from normalised positions set by code, and
 * from spring or inertia motion in LateUpdate. Bounds of view and content are compared in the
 * viewport's space, and CalculateOffset gives the correction that closes a gap at an edge. A drag
 * records its start points at BeginDrag and works from them until EndDrag, while LateUpdate
 * samples the velocity that inertia uses afterwards. These paths end in NotifyIfChanged, which
 * filters out repeats before calling listeners.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

#include <cmath>

namespace spire {
namespace {

// Returns a reference so that one axis can be assigned; the const overload also accepts
// temporaries such as Size().
float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Resistance grows with the pull and the result stays below viewSize: 100 past the edge of a view
// of 100 gives (1 - 1 / 1.55) * 100, about 35.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
         Mathf::Sign(overStretching);
}

}  // namespace

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return GetComponent<RectTransform>();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  RectTransform* v = View();
  if (!v) return {};
  Rect r = v->GetRect();
  return {{r.XMin(), r.YMin()}, {r.XMax(), r.YMax()}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  RectTransform* c = content.Get();
  RectTransform* v = View();
  if (!c || !v) return ViewBounds();
  // Brings the Transform up to date first, since the corners are read from it.
  c->ApplyLayout();
  Vector3 corners[4];
  c->GetWorldCorners(corners);
  Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (const Vector3& w : corners) {
    Vector3 p = v->transform()->InverseTransformPoint(w);
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  // Content smaller than the view counts as view-sized, placed by its pivot.
  Bounds view = ViewBounds();
  Vector2 pivot = c->Pivot();
  for (int axis = 0; axis < 2; ++axis) {
    // With a view of 100, content of 60 and pivot 1, the excess of 40 all goes below the minimum,
    // so the content rests against the top or right edge.
    float excess = Axis(view.Size(), axis) - Axis(b.Size(), axis);
    if (excess > 0) {
      Axis(b.min, axis) -= excess * Axis(pivot, axis);
      Axis(b.max, axis) += excess * (1 - Axis(pivot, axis));
    }
  }
  return b;
}

float ScrollRect::NormalizedOnAxis(int axis) const {
  Bounds view = ViewBounds(), c = ContentBounds();
  float travel = Axis(c.Size(), axis) - Axis(view.Size(), axis);
  // With nothing to scroll the division would blow up, so the answer is just one end or the other.
  if (travel <= 1e-4f) return Axis(view.min, axis) > Axis(c.min, axis) ? 1.0f : 0.0f;
  return (Axis(view.min, axis) - Axis(c.min, axis)) / travel;
}

void ScrollRect::SetNormalizedOnAxis(int axis, float value) {
  RectTransform* c = content.Get();
  if (!c) return;
  Bounds view = ViewBounds(), b = ContentBounds();
  float travel = Axis(b.Size(), axis) - Axis(view.Size(), axis);
  // Inverse of NormalizedOnAxis. With a view from 0 to 100 and content 300 long, travel is 200 and
  // a value of 0.5 puts the content's minimum at -100. The value is not clamped here.
  float newMin = Axis(view.min, axis) - value * travel;
  float delta = newMin - Axis(b.min, axis);
  if (std::fabs(delta) < 1e-5f) return;
  Vector2 p = c->AnchoredPosition();
  Axis(p, axis) += delta;
  c->SetAnchoredPosition(p);
  velocity_ = {};
  NotifyIfChanged();
}

float ScrollRect::HorizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
float ScrollRect::VerticalNormalizedPosition() const { return NormalizedOnAxis(1); }
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedOnAxis(0, v); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedOnAxis(1, v); }
void ScrollRect::SetNormalizedPosition(Vector2 p) {
  SetNormalizedOnAxis(0, p.x);
  SetNormalizedOnAxis(1, p.y);
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Bounds view = ViewBounds(), b = ContentBounds();
  for (int axis = 0; axis < 2; ++axis) {
    if (axis == 0 ? !horizontal : !vertical) continue;
    float mn = Axis(b.min, axis) + Axis(delta, axis);
    float mx = Axis(b.max, axis) + Axis(delta, axis);
    // ContentBounds is never smaller than the view, so a gap opens on one side at most. With the
    // view's minimum at 0 and the moved content's at 20, the offset is -20.
    if (mn > Axis(view.min, axis))
      Axis(offset, axis) = Axis(view.min, axis) - mn;
    else if (mx < Axis(view.max, axis))
      Axis(offset, axis) = Axis(view.max, axis) - mx;
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vector2 p) {
  RectTransform* c = content.Get();
  if (!c) return;
  Vector2 cur = c->AnchoredPosition();
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  if (p != cur) c->SetAnchoredPosition(p);
}

std::uint32_t ScrollRect::PointerEventMask() const {
  return PointerEventBit(PointerEventType::InitializePotentialDrag) |
         PointerEventBit(PointerEventType::BeginDrag) | PointerEventBit(PointerEventType::Drag) |
         PointerEventBit(PointerEventType::EndDrag);
}

void ScrollRect::OnPointerEvent(PointerEventType type, PointerEventData& data) {
  RectTransform* c = content.Get();
  RectTransform* view = View();
  if (!c || !view || !IsActiveAndEnabled()) return;
  switch (type) {
    case PointerEventType::InitializePotentialDrag:
      velocity_ = {};
      break;
    case PointerEventType::BeginDrag: {
      Vector2 local;
      if (!view->ScreenPointToLocal(data.position, local)) return;
      pointerStart_ = local;
      contentStart_ = c->AnchoredPosition();
      dragging_ = true;
      break;
    }
    case PointerEventType::Drag: {
      Vector2 local;
      if (!dragging_ || !view->ScreenPointToLocal(data.position, local)) return;
      // Worked out from the start of the drag, not from the last frame, so that the rubber effect
      // does not build up on itself.
      Vector2 position = contentStart_ + (local - pointerStart_);
      Vector2 offset = CalculateOffset(position - c->AnchoredPosition());
      position += offset;
      if (movementType == MovementType::Elastic) {
        Bounds vb = ViewBounds();
        // The full offset has just put the content back on the edge; this lets it out again by the
        // damped distance. A pull of 100 over a view of 100 shows as about 35.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, vb.Size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, vb.Size().y);
      }
      SetContentPosition(position);
      NotifyIfChanged();
      break;
    }
    case PointerEventType::EndDrag:
      dragging_ = false;
      break;
    default:
      break;
  }
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  const float dt = Time::UnscaledDeltaTime();
  Vector2 offset = CalculateOffset({});
  if (!dragging_ && dt > 0 && (offset != Vector2() || velocity_ != Vector2())) {
    Vector2 position = c->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
        float speed = Axis(velocity_, axis);
        float smooth = elasticity > 0 ? elasticity : 0.0001f;
        Axis(position, axis) = Mathf::SmoothDamp(
            Axis(position, axis), Axis(position, axis) + Axis(offset, axis), speed, smooth, 1e30f, dt);
        // Slow remainders are cut to zero so that the motion comes to rest.
        if (std::fabs(speed) < 1) speed = 0;
        Axis(velocity_, axis) = speed;
      } else if (inertia) {
        // The power of dt makes the decay independent of the frame rate: at 0.135, a velocity of
        // 1000 is down to 135 after one second.
        Axis(velocity_, axis) *= std::pow(decelerationRate, dt);
        if (std::fabs(Axis(velocity_, axis)) < 1) Axis(velocity_, axis) = 0;
        Axis(position, axis) += Axis(velocity_, axis) * dt;
      } else {
        Axis(velocity_, axis) = 0;
      }
    }
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->AnchoredPosition());
    SetContentPosition(position);
  }
  if (dragging_ && inertia && dt > 0) {
    Vector2 now = c->AnchoredPosition();
    Vector2 v = (now - prevPosition_) / dt;
    // Blends in the content's measured speed, by a fifth at a dt of 0.02, so that one uneven frame
    // does not decide the release velocity.
    velocity_ = Vector2::Lerp(velocity_, v, std::min(1.0f, dt * 10));
  }
  prevPosition_ = c->AnchoredPosition();
  NotifyIfChanged();
}

void ScrollRect::NotifyIfChanged() {
  Vector2 p = NormalizedPosition();
  // The comparison is with the last recorded value, so slow drift still adds up to a change. The
  // first call only records a starting value. Recording comes before Invoke, so a listener that
  // sets the same position again does not cause another call.
  if (hasNotified_ && std::fabs(p.x - lastNotified_.x) < 1e-5f && std::fabs(p.y - lastNotified_.y) < 1e-5f)
    return;
  bool first = !hasNotified_;
  hasNotified_ = true;
  lastNotified_ = p;
  if (!first) onValueChanged.Invoke(p);
}

void ScrollRect::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("content", content);
  v.Field("viewport", viewport);
  v.Field("horizontal", horizontal);
  v.Field("vertical", vertical);
  v.Field("movementType", movementType);
  v.Field("elasticity", elasticity);
  v.Field("inertia", inertia);
  v.Field("decelerationRate", decelerationRate);
  v.Field("onValueChanged", onValueChanged.calls);
}

}  // namespace spire
