#pragma once
// The layout pass: for every root canvas, its scaler and root rectangle (cheap; a changed
// screen size re-lays the tree at once through the rectangle setters), then, only when the
// structure of the interface changed since the last pass (UIChanges::Layout, or a tracked
// transform re-parented or re-ordered), every active element top-down (rectangles, then layout
// groups before their children). Otherwise only the layout groups whose fields, size or
// children changed lay out again. Runs at the start of each frame (before pointer events) and
// before drawing.

namespace spire {

class World;
class Canvas;

namespace UILayout {
// `force` walks every tree whatever changed (Canvas::ForceUpdateCanvases, tests).
void LayoutWorld(World& world, bool force = false);
// One canvas, its whole tree, now.
void LayoutCanvas(Canvas& canvas);
}  // namespace UILayout

}  // namespace spire
