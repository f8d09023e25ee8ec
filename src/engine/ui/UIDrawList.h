#pragma once
// What the canvases of a world draw this frame, built on the CPU (headless tests read it too):
// per canvas a matrix from canvas space to clip space and batches of triangles in canvas space,
// in drawing order, already tinted, faded by group alpha and clipped by masks.

#include "engine/core/Matrix4x4.h"
#include "engine/render/Material.h"
#include "engine/ui/UIMesh.h"

#include <vector>

namespace spire {

class Canvas;
class World;

struct UIDrawBatch {
  std::shared_ptr<Texture> texture;  // null: plain colour
  bool grayscale = false;
  std::vector<UIVertex> vertices;  // canvas space, three per triangle
  // The graphic's material when it has a shader: the batch is drawn with that shader (the
  // texture as its "_MainTex", the vertex colour as its instance colour). Null: the built-in
  // sprite shader.
  std::shared_ptr<Material> material;
};

struct UICanvasDrawList {
  Canvas* canvas = nullptr;
  Matrix4x4 canvasToClip;
  std::vector<UIDrawBatch> batches;
};

namespace UIDrawList {
// Lays out what changed and collects every active root canvas of `world`, in drawing order.
std::vector<UICanvasDrawList> Build(World& world);
UICanvasDrawList BuildCanvas(Canvas& canvas);
}  // namespace UIDrawList

}  // namespace spire
