/*
 * Computes a grid from the child count, the fields and the own rectangle, then drives each child's
 * anchors, size and position from it. CellCounts decides the columns and rows for both SetLayout
 * and PreferredSize. SetLayout also records the inputs it worked from; NeedsLayout compares them
 * with the current ones, so plain writes to the public fields are noticed without setters.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIChanges.h"

#include <algorithm>
#include <cmath>

namespace spire {
namespace {

void LayoutChildren(const Transform* t, std::vector<RectTransform*>& out) {
  out.clear();
  for (Transform* c : t->Children()) {
    // Tests the child's own flag, not its parents', so a hidden parent does not change the count.
    if (!c->gameObject()->ActiveSelf()) continue;
    if (auto* rt = c->gameObject()->GetComponent<RectTransform>()) out.push_back(rt);
  }
}

int LayoutChildCount(const Transform* t) {
  int n = 0;
  for (Transform* c : t->Children())
    if (c->gameObject()->ActiveSelf() && c->gameObject()->GetComponent<RectTransform>()) ++n;
  return n;
}

// Rounds up: 7 children in lines of 3 need (7 + 2) / 3 = 3 lines.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }

}  // namespace

void RectOffset::VisitFields(FieldVisitor& v) {
  v.Field("left", left);
  v.Field("right", right);
  v.Field("top", top);
  v.Field("bottom", bottom);
}

void GridLayoutGroup::CellCounts(int n, int& columns, int& rows) const {
  const RectTransform* rt = GetComponent<RectTransform>();
  Vector2 size = rt ? rt->Size() : Vector2();
  if (constraint == GridConstraint::FixedColumnCount) {
    columns = std::max(1, constraintCount);
    rows = std::max(1, CeilDiv(n, columns));
  } else if (constraint == GridConstraint::FixedRowCount) {
    rows = std::max(1, constraintCount);
    columns = std::max(1, CeilDiv(n, rows));
  } else {
    // n cells have only n - 1 gaps, so one spacing is added before dividing: a width of 320 with
    // cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps rounding error from turning
    // an exact fit into 2.
    float w = size.x - static_cast<float>(padding.left + padding.right) + spacing.x + 0.001f;
    float h = size.y - static_cast<float>(padding.top + padding.bottom) + spacing.y + 0.001f;
    columns = cellSize.x + spacing.x > 0 ? std::max(1, Mathf::FloorToInt(w / (cellSize.x + spacing.x))) : 1;
    rows = cellSize.y + spacing.y > 0 ? std::max(1, Mathf::FloorToInt(h / (cellSize.y + spacing.y))) : 1;
  }
}

Vector2 GridLayoutGroup::PreferredSize() const {
  const int n = LayoutChildCount(transform());
  int columns = 1, rows = 1;
  CellCounts(n, columns, rows);
  // The line count along the start axis comes from the rectangle; the other follows from the
  // children, so the result can be larger than the rectangle. With 3 columns, 7 children need 3
  // rows.
  if (constraint == GridConstraint::Flexible) {
    if (startAxis == GridAxis::Horizontal)
      rows = std::max(1, CeilDiv(n, columns));
    else
      columns = std::max(1, CeilDiv(n, rows));
  }
  return {static_cast<float>(padding.left + padding.right) + columns * cellSize.x + (columns - 1) * spacing.x,
          static_cast<float>(padding.top + padding.bottom) + rows * cellSize.y + (rows - 1) * spacing.y};
}

GridLayoutGroup::Inputs GridLayoutGroup::CurrentInputs() const {
  const RectTransform* self = GetComponent<RectTransform>();
  // The order must follow the members of Inputs, as this is an aggregate initialisation.
  return {padding,        cellSize,   spacing,        self ? self->Size() : Vector2(), startCorner, startAxis,
          childAlignment, constraint, constraintCount};
}

bool GridLayoutGroup::NeedsLayout() const { return dirty_ || !(CurrentInputs() == laidOut_); }

void GridLayoutGroup::OnEnable() { UIChanges::MarkLayout(); }
void GridLayoutGroup::OnDisable() { UIChanges::MarkLayout(); }

void GridLayoutGroup::SetLayout() {
  RectTransform* self = GetComponent<RectTransform>();
  if (!self || !IsActiveAndEnabled()) return;
  // Cleared before the children are placed, so a MarkDirty that arrives during placement stays set
  // for the next check.
  dirty_ = false;
  laidOut_ = CurrentInputs();
  // Taken out while in use: a child's setter called from here must not see it half built.
  std::vector<RectTransform*> children = std::move(children_);
  LayoutChildren(transform(), children);
  const int n = static_cast<int>(children.size());
  // Beyond this point n is at least 1, which the std::clamp calls below need for their upper
  // bounds.
  if (n == 0) {
    children_ = std::move(children);
    return;
  }
  int cellCountX = 1, cellCountY = 1;
  CellCounts(n, cellCountX, cellCountY);

  // The corner's lowest bit means right and the next one means lower: LowerRight = 3 gives 1 and
  // 1.
  const int cornerX = static_cast<int>(startCorner) % 2;
  const int cornerY = static_cast<int>(startCorner) / 2;
  int cellsPerMainAxis, actualX, actualY;
  if (startAxis == GridAxis::Horizontal) {
    cellsPerMainAxis = cellCountX;
    // Lines that are not filled shrink the block to be aligned: 2 children in 3 columns count as
    // 2, so they are centred as a pair.
    actualX = std::clamp(cellCountX, 1, n);
    actualY = std::clamp(cellCountY, 1, CeilDiv(n, cellsPerMainAxis));
  } else {
    cellsPerMainAxis = cellCountY;
    actualY = std::clamp(cellCountY, 1, n);
    actualX = std::clamp(cellCountX, 1, CeilDiv(n, cellsPerMainAxis));
  }
  Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x,
                   actualY * cellSize.y + (actualY - 1) * spacing.y};
  Vector2 size = self->Size();
  // The alignment is read as row * 3 + column, and each part becomes a share of the free space: 0,
  // 0.5 or 1. A value of 4 gives 0.5 both ways.
  const int alignColumn = static_cast<int>(childAlignment) % 3;
  const int alignRow = static_cast<int>(childAlignment) / 3;
  const float alignX = static_cast<float>(alignColumn) * 0.5f;
  const float alignY = static_cast<float>(alignRow) * 0.5f;
  // Free space is what the cells and padding leave over. A width of 400 with padding 10 and 30 and
  // cells needing 320 leaves 40, so centred cells start at 10 + 20 = 30.
  Vector2 start{static_cast<float>(padding.left) +
                    (size.x - required.x - static_cast<float>(padding.left + padding.right)) * alignX,
                static_cast<float>(padding.top) +
                    (size.y - required.y - static_cast<float>(padding.top + padding.bottom)) * alignY};

  for (int i = 0; i < n; ++i) {
    int px, py;
    // With 3 cells to a line, child 5 lands in column 2, row 1 along the horizontal axis, and in
    // column 1, row 2 along the vertical one.
    if (startAxis == GridAxis::Horizontal) {
      px = i % cellsPerMainAxis;
      py = i / cellsPerMainAxis;
    } else {
      px = i / cellsPerMainAxis;
      py = i % cellsPerMainAxis;
    }
    // Starting from the right or the bottom mirrors the index: of 3 columns, column 0 becomes 2.
    if (cornerX == 1) px = actualX - 1 - px;
    if (cornerY == 1) py = actualY - 1 - py;
    // x from the left edge, y down from the top edge.
    float x = start.x + (cellSize.x + spacing.x) * px;
    float y = start.y + (cellSize.y + spacing.y) * py;
    RectTransform* c = children[i];
    Vector2 pivot = c->Pivot();
    // Both anchors sit at the parent's top-left corner and the position is that of the pivot, with
    // y pointing up. A 100 × 100 cell at x = 110, y = 0 with a centred pivot gets (160, -50).
    c->SetDriven({0, 1}, {0, 1}, cellSize, {x + cellSize.x * pivot.x, -y - cellSize.y * (1 - pivot.y)});
  }
  // Handed back so that the next layout reuses the vector's capacity.
  children_ = std::move(children);
}

void GridLayoutGroup::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("padding", padding);
  v.Field("cellSize", cellSize);
  v.Field("spacing", spacing);
  v.Field("startCorner", startCorner);
  v.Field("startAxis", startAxis);
  v.Field("childAlignment", childAlignment);
  v.Field("constraint", constraint);
  v.Field("constraintCount", constraintCount);
}

}  // namespace spire
