/*
 * Turns anchors, pivot, size delta and anchored position into the local x and y of the object's
 * Transform. The public setters mark a parent grid dirty, change the stored fields, then lay out
 * this element or its subtree. Under a parent rectangle, ApplyLayout compares the Transform with
 * written_, the position left by the last layout, and folds a direct move into anchoredPosition_
 * instead of overwriting it. Sizes are not stored: Size climbs the parents on each call, so an
 * ancestor's fields must be final before its descendants are laid out.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/UIChanges.h"

#include <cmath>

namespace spire {
namespace {

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

void RectTransform::SetAnchorMin(Vector2 v) {
  NotifyParentGroup();
  anchorMin_ = v;
  ApplyTree();
}
void RectTransform::SetAnchorMax(Vector2 v) {
  NotifyParentGroup();
  anchorMax_ = v;
  ApplyTree();
}
void RectTransform::SetPivot(Vector2 v) {
  NotifyParentGroup();
  pivot_ = v;
  ApplyTree();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
  NotifyParentGroup();
  PlaceAt(v);
}

// Leaves the subtree alone: the children's local positions depend on this rectangle's size and
// pivot, which a move does not change. SetDriven uses it because SetAnchoredPosition would mark
// the grid dirty again while it places its children.
void RectTransform::PlaceAt(Vector2 v) {
  // A pending direct move of the Transform is superseded by this explicit position.
  if (hasWritten_ && transform()) {
    Vector3 p = transform()->LocalPosition();
    written_ = {p.x, p.y};
  }
  anchoredPosition_ = v;
  ApplyLayout();
}
void RectTransform::SetSizeDelta(Vector2 v) {
  NotifyParentGroup();
  sizeDelta_ = v;
  ApplyTree();
}

// With sizeDelta 100, pivot 0.5 and anchored position 20 on an axis, OffsetMin gives 20 - 50 = -30
// and OffsetMax 20 + 50 = 70.
Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - Mul(sizeDelta_, pivot_); }
Vector2 RectTransform::OffsetMax() const {
  return AnchoredPosition() + Mul(sizeDelta_, Vector2(1 - pivot_.x, 1 - pivot_.y));
}

void RectTransform::SetOffsetMin(Vector2 v) {
  NotifyParentGroup();
  TakeMove();
  Vector2 offset = v - OffsetMin();
  // Shifting the position by (1 - pivot) of the offset keeps OffsetMax in place. Raising the
  // minimum from -30 to -10 in the example above leaves sizeDelta 80 and position 30, so the
  // maximum is still 70.
  sizeDelta_ -= offset;
  anchoredPosition_ += Mul(offset, Vector2(1 - pivot_.x, 1 - pivot_.y));
  ApplyTree();
}

void RectTransform::SetOffsetMax(Vector2 v) {
  NotifyParentGroup();
  TakeMove();
  Vector2 offset = v - OffsetMax();
  sizeDelta_ += offset;
  // The pivot's share of the growth keeps OffsetMin in place.
  anchoredPosition_ += Mul(offset, pivot_);
  ApplyTree();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  NotifyParentGroup();
  Vector2 parent;
  // Without a parent rectangle sizeDelta becomes the size itself. Under a parent 200 wide, anchors
  // 0 and 1 with a size of 150 give 150 - 200 = -50.
  if (RectTransform* p = ParentRect()) parent = p->Size();
  if (axis == Axis::Horizontal)
    sizeDelta_.x = size - (anchorMax_.x - anchorMin_.x) * parent.x;
  else
    sizeDelta_.y = size - (anchorMax_.y - anchorMin_.y) * parent.y;
  ApplyTree();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  NotifyParentGroup();
  // Takes a direct move in first; the layout below would otherwise add it on top of the new
  // position.
  TakeMove();
  const bool horizontal = edge == Edge::Left || edge == Edge::Right;
  const bool fromMax = edge == Edge::Right || edge == Edge::Top;
  const float anchor = fromMax ? 1.0f : 0.0f;
  float& aMin = horizontal ? anchorMin_.x : anchorMin_.y;
  float& aMax = horizontal ? anchorMax_.x : anchorMax_.y;
  float& sd = horizontal ? sizeDelta_.x : sizeDelta_.y;
  float& ap = horizontal ? anchoredPosition_.x : anchoredPosition_.y;
  const float pv = horizontal ? pivot_.x : pivot_.y;
  aMin = aMax = anchor;
  sd = size;
  // Measured from the edge to the pivot, negative from the right or top: inset 10, size 100 and
  // pivot 0.5 give 60 from the left and -60 from the right.
  ap = fromMax ? -inset - size * (1 - pv) : inset + size * pv;
  ApplyTree();
}

RectTransform* RectTransform::ParentRect() const {
  Transform* t = transform();
  Transform* p = t ? t->Parent() : nullptr;
  return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::Size() const {
  Vector2 parent;
  if (RectTransform* p = ParentRect()) parent = p->Size();
  return Mul(anchorMax_ - anchorMin_, parent) + sizeDelta_;
}

Rect RectTransform::GetRect() const {
  Vector2 s = Size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Canvas* RectTransform::RootCanvas() const {
  Canvas* found = nullptr;
  // Climbs to the top without stopping at the first match, so a nested canvas gives way to the one
  // above it.
  for (Transform* t = transform(); t; t = t->Parent()) {
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) found = c;
  }
  return found;
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  Rect r = GetRect();
  const Transform* t = transform();
  out[0] = t->TransformPoint({r.XMin(), r.YMin(), 0});
  out[1] = t->TransformPoint({r.XMin(), r.YMax(), 0});
  out[2] = t->TransformPoint({r.XMax(), r.YMax(), 0});
  out[3] = t->TransformPoint({r.XMax(), r.YMin(), 0});
}

bool RectTransform::ScreenPointToLocal(Vector2 screen, Vector2& local) const {
  Canvas* canvas = RootCanvas();
  if (!canvas) return false;
  Vector3 origin, dir;
  if (!canvas->ScreenRay(screen, origin, dir)) return false;
  // Intersect with this element's own plane, so that tilted elements map correctly.
  const Transform* t = transform();
  Vector3 normal = t->Rotation() * Vector3::Forward();
  float denom = Vector3::Dot(dir, normal);
  // A ray running along the plane has no usable meeting point, and dividing by a value this small
  // would throw it far off.
  if (std::fabs(denom) < 1e-6f) return false;
  float dist = Vector3::Dot(t->Position() - origin, normal) / denom;
  Vector3 hit = origin + dir * dist;
  Vector3 p = t->InverseTransformPoint(hit);
  local = {p.x, p.y};
  return true;
}

Vector2 RectTransform::LocalToScreenPoint(Vector2 local) const {
  Canvas* canvas = RootCanvas();
  Vector3 world = transform()->TransformPoint({local.x, local.y, 0});
  return canvas ? canvas->WorldToScreenPoint(world) : Vector2(world.x, world.y);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  Vector2 local;
  if (!ScreenPointToLocal(screen, local)) return false;
  Rect r = GetRect();
  return local.x >= r.XMin() && local.x <= r.XMax() && local.y >= r.YMin() && local.y <= r.YMax();
}

void RectTransform::ApplyLayout() {
  Transform* t = transform();
  if (!t) return;
  Vector3 lp = t->LocalPosition();
  const bool moved = hasWritten_ && (lp.x != written_.x || lp.y != written_.y);
  RectTransform* parent = ParentRect();
  ObjectId parentId = t->Parent() ? t->Parent()->Id() : ObjectId{};
  const bool reparented = hasWritten_ && !(parentId == writtenParent_);
  writtenParent_ = parentId;
  if (!parent) {
    // A root (or an element under a plain object) keeps the position it was given.
    written_ = {lp.x, lp.y};
    hasWritten_ = true;
    return;
  }
  Vector2 ps = parent->Size();
  Vector2 pp = parent->Pivot();
  Vector2 parentMin{-pp.x * ps.x, -pp.y * ps.y};
  Vector2 aMin = parentMin + Mul(anchorMin_, ps);
  Vector2 aMax = parentMin + Mul(anchorMax_, ps);
  // For a parent 200 wide with pivot 0.5, anchors 0 and 1 lie at -100 and 100; an own pivot of
  // 0.25 puts the reference point at -50.
  Vector2 ref = aMin + Mul(aMax - aMin, pivot_);
  // An element re-parented with its local position unchanged takes neither branch: it keeps
  // anchoredPosition_ and is placed afresh in the new parent.
  if (reparented && moved) {
    // Re-parented keeping the world pose: stay exactly where the Transform now is.
    anchoredPosition_ = Vector2(lp.x, lp.y) - ref;
  } else if (moved) {
    anchoredPosition_ += Vector2(lp.x - written_.x, lp.y - written_.y);
  }
  Vector2 pos = ref + anchoredPosition_;
  if (pos.x != lp.x || pos.y != lp.y) t->SetLocalPosition({pos.x, pos.y, lp.z});
  written_ = pos;
  hasWritten_ = true;
}

void RectTransform::ApplyTree() {
  // A rectangle may have changed size; that matters to hits only where they look.
  if (ApplySubtree()) UIChanges::MarkHits();
}

bool RectTransform::ApplySubtree() {
  ApplyLayout();
  Transform* t = transform();
  if (!t) return false;
  bool hits = t->AreMovesTracked();
  // A child without a RectTransform is skipped with all below it; elements directly under it have
  // no parent rectangle to follow. The recursive call stands before the || so that it runs even
  // when hits is already true.
  for (Transform* child : t->Children()) {
    if (auto* rt = child->gameObject()->GetComponent<RectTransform>()) hits = rt->ApplySubtree() || hits;
  }
  return hits;
}

void RectTransform::SetDriven(Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta,
                              Vector2 anchoredPosition) {
  const bool resized = anchorMin != anchorMin_ || anchorMax != anchorMax_ || sizeDelta != sizeDelta_;
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  sizeDelta_ = sizeDelta;
  // Also undoes any direct move of a driven child.
  PlaceAt(anchoredPosition);
  // A new size shifts the children's anchor points, so the subtree is laid out again; for a mere
  // change of position PlaceAt was enough.
  if (resized) ApplyTree();
}

Vector2 RectTransform::PendingMove() const {
  const Transform* t = transform();
  if (!hasWritten_ || !t || !ParentRect()) return {};
  const ObjectId parentId = t->Parent() ? t->Parent()->Id() : ObjectId{};
  if (!(parentId == writtenParent_)) return {};  // re-parented: the next layout decides
  const Vector3 lp = t->LocalPosition();
  return {lp.x - written_.x, lp.y - written_.y};
}

void RectTransform::TakeMove() {
  const Vector2 move = PendingMove();
  if (move == Vector2()) return;
  // Added to both, so that AnchoredPosition reads the same and the next layout does not count the
  // move twice.
  anchoredPosition_ += move;
  written_ += move;
}

void RectTransform::NotifyParentGroup() const {
  const Transform* t = transform();
  const Transform* p = t ? t->Parent() : nullptr;
  if (GridLayoutGroup* grid = p ? p->gameObject()->GetComponent<GridLayoutGroup>() : nullptr)
    grid->MarkDirty();
}

void RectTransform::Awake() {
  // Moves and re-parenting of interface elements are counted (Transform::SetTracked), so that
  // the pointer's last hit can be reused while none happened.
  if (Transform* t = transform()) t->SetTracked(true);
  ApplyLayout();
}

void RectTransform::OnEnable() { UIChanges::MarkLayout(); }
void RectTransform::OnDisable() { UIChanges::MarkLayout(); }

void RectTransform::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("anchorMin", anchorMin_);
  v.Field("anchorMax", anchorMax_);
  v.Field("pivot", pivot_);
  v.Field("anchoredPosition", anchoredPosition_);
  v.Field("sizeDelta", sizeDelta_);
}

}  // namespace spire
