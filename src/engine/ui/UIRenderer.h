#pragma once
// Draws the canvases of the current world with a small sprite batch of its own (one shader:
// texture × vertex colour, optional grey), as an overlay pass after the 3D scene. Graphics with
// a material are drawn with its shader instead ("Shaders/Flowlight", "Shaders/UIGray" ...):
// canvas space as the view, the sprite as "_MainTex", the vertex colour as the instance colour. Needs a
// current GL context (desktop GL 3.3 or GLES 3.0).

#include "engine/ui/UIDrawList.h"

namespace spire {

struct OverlayTarget;

namespace UIRenderer {
void Install();  // registers the overlay pass once
void Draw(const std::vector<UICanvasDrawList>& lists, const OverlayTarget& target);
}  // namespace UIRenderer

}  // namespace spire
