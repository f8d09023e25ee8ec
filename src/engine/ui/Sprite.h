#pragma once
// A picture for interface images: a rectangle of a texture with a pivot and, for sliced
// drawing, a border that keeps its size while the middle stretches.
//
// Loaded by path ("UI/Sprites/Panel"): a ".sprite" file (JSON: {"texture": "UI/Sprites/Panel",
// "rect": [x, y, w, h], "pivot": [0.5, 0.5], "border": [left, bottom, right, top]}, every key
// optional; the texture defaults to the picture of the same name) or a plain ".png" (the whole
// picture, no border).

#include "engine/core/Resources.h"
#include "engine/core/Vector.h"
#include "engine/render/Texture.h"

#include <memory>

namespace spire {

class Sprite : public Resource {
 public:
  // The whole texture when `rect` is empty. Null when the texture is null.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect = {},
                                        Vector2 pivot = {0.5f, 0.5f}, Vector4 border = {});

  std::shared_ptr<Texture> texture;
  Rect rect;                  // pixels of the texture, origin at its top-left corner
  Vector2 pivot{0.5f, 0.5f};  // 0..1 of the rectangle
  Vector4 border;             // pixels: left, bottom, right, top

  // Texture coordinates of the rectangle's bottom-left and top-right corners (v runs down the
  // picture, as the pixel rows do).
  Vector2 UvMin() const;
  Vector2 UvMax() const;

  static void RegisterLoader();
};

}  // namespace spire
