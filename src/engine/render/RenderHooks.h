#pragma once
// Drawing passes that run after the 3D scene with the GL context current (the interface
// toolkit draws its canvases through one). Headless runs never call them.

#include <functional>

namespace spire {

struct OverlayTarget {
  int width = 0, height = 0;  // framebuffer size in pixels
};

using OverlayDrawer = std::function<void(const OverlayTarget&)>;

namespace RenderHooks {
int AddOverlay(int order, OverlayDrawer drawer);  // lower orders draw first; returns an id
void RemoveOverlay(int id);
void DrawOverlays(const OverlayTarget& target);  // called by the renderer
}  // namespace RenderHooks

}  // namespace spire
