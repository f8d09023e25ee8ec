#pragma once
// The layout rectangle of an interface element. It drives the x and y of its object's local
// position from its anchors in the parent's rectangle:
//   size            = (anchorMax - anchorMin) * parent size + sizeDelta
//   local position  = point between the anchor corners at the pivot fraction + anchoredPosition
// (z, rotation and scale stay the Transform's). Code that moves the Transform directly (tweens,
// movers) is honoured: AnchoredPosition reads the move at once, and the next layout of the
// element takes it in. The setters lay the element (and, for sizes, its subtree) out at once;
// the frame's layout pass only re-walks trees whose structure changed (UIChanges.h).
// Units are canvas units (reference pixels); positions are relative to the parent's pivot.

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace spire {

class Canvas;

class RectTransform final : public Component {
 public:
  enum class Edge { Left, Right, Top, Bottom };
  enum class Axis { Horizontal, Vertical };

  Vector2 AnchorMin() const { return anchorMin_; }  // 0..1 of the parent rectangle
  void SetAnchorMin(Vector2 v);
  Vector2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v);
  Vector2 Pivot() const { return pivot_; }  // 0..1 of the own rectangle
  void SetPivot(Vector2 v);
  Vector2 AnchoredPosition() const { return anchoredPosition_ + PendingMove(); }
  void SetAnchoredPosition(Vector2 v);
  Vector2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v);
  // Lower-left corner relative to the lower-left anchor, and upper-right to the upper-right.
  Vector2 OffsetMin() const;
  void SetOffsetMin(Vector2 v);
  Vector2 OffsetMax() const;
  void SetOffsetMax(Vector2 v);
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to one parent edge, `inset` from it, with `size` along that axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // The rectangle in the object's own space (origin at the pivot).
  Rect GetRect() const;
  Vector2 Size() const;
  RectTransform* ParentRect() const;
  Canvas* RootCanvas() const;  // the outermost canvas above (or on) this element

  // World corners: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 out[4]) const;
  // Screen pixels (origin bottom left) → a point of this rectangle's space; false when the
  // point cannot be mapped (no canvas, or a camera ray parallel to the canvas).
  bool ScreenPointToLocal(Vector2 screen, Vector2& local) const;
  Vector2 LocalToScreenPoint(Vector2 local) const;
  bool ContainsScreenPoint(Vector2 screen) const;

  // Writes the local position from the current parent rectangle, first taking over any
  // direct move of the Transform. ApplyTree also does every descendant.
  void ApplyLayout();
  void ApplyTree();
  // Layout groups set all four at once; the Transform is updated only when something changed.
  void SetDriven(Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta, Vector2 anchoredPosition);

  void VisitFields(FieldVisitor& v) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool ApplySubtree();  // true when the tree holds an element whose moves are tracked
  // A direct move of the Transform since the last layout, not yet taken into anchoredPosition.
  Vector2 PendingMove() const;
  void TakeMove();
  void PlaceAt(Vector2 anchoredPosition);  // SetAnchoredPosition without telling a group
  // A public setter changed this element: a layout group above must place it again.
  void NotifyParentGroup() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100, 100};
  // The local position last written, to notice moves made directly on the Transform.
  Vector2 written_;
  ObjectId writtenParent_;
  bool hasWritten_ = false;
};

}  // namespace spire
