#pragma once
// Places the active children in a grid of equal cells, from a start corner along a start axis.
// Each child is anchored to the top-left corner with the cell's size. Flexible fits as many
// columns (or rows) as the rectangle allows; FixedColumnCount / FixedRowCount use
// constraintCount. Lays out when the tree changes, when one of its fields or its own size
// changed since its last layout (checked each frame), or when a child's own setters moved it.

#include "engine/core/Component.h"
#include "engine/ui/TextLayout.h"

#include <vector>

namespace spire {

class RectTransform;

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  void VisitFields(FieldVisitor& v);
  bool operator==(const RectOffset&) const = default;
};

enum class GridCorner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
enum class GridAxis { Horizontal = 0, Vertical = 1 };
enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

class GridLayoutGroup final : public Component {
 public:
  RectOffset padding;
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  GridCorner startCorner = GridCorner::UpperLeft;
  GridAxis startAxis = GridAxis::Horizontal;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  void SetLayout();  // positions the children now
  // Whether a field, the own size or a child changed since the last SetLayout.
  bool NeedsLayout() const;
  void MarkDirty() { dirty_ = true; }
  // The size the cells need with the padding, for the current children and rectangle.
  Vector2 PreferredSize() const;

  void VisitFields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // What the last layout was made from.
  struct Inputs {
    RectOffset padding;
    Vector2 cellSize, spacing, size;
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 0;
    bool operator==(const Inputs&) const = default;
  };
  Inputs CurrentInputs() const;
  void CellCounts(int childCount, int& columns, int& rows) const;

  Inputs laidOut_;
  bool dirty_ = true;
  std::vector<RectTransform*> children_;  // storage kept from layout to layout
};

}  // namespace spire
