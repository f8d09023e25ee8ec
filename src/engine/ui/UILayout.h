#pragma once
// The layout pass: for every root canvas, its scaler and root rectangle, then every active
// element top-down (rectangles, then layout groups before their children). Runs at the start
// of each frame (before pointer events) and before drawing.

namespace spire {

class World;
class Canvas;

namespace UILayout {
void LayoutWorld(World& world);
void LayoutCanvas(Canvas& canvas);
}  // namespace UILayout

}  // namespace spire
