#pragma once
// Triangles of interface graphics, grouped by texture. Graphics fill one in their own local
// space; the canvas renderer moves it into canvas space, clips it and batches it.

#include "engine/core/Vector.h"
#include "engine/render/Texture.h"

#include <memory>
#include <vector>

namespace spire {

struct UIVertex {
  Vector2 position;
  Vector2 uv;
  Color color;
};

struct UIMeshPart {
  std::shared_ptr<Texture> texture;  // null: plain colour
  std::vector<UIVertex> vertices;    // three per triangle
};

class UIMesh {
 public:
  void Clear() { parts_.clear(); }
  // Later triangles use this texture (null for plain colour).
  void SetTexture(std::shared_ptr<Texture> texture);
  // An axis-aligned quad; uvMin belongs to the `min` corner.
  void AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color);
  void AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c);
  // A convex polygon, as a fan.
  void AddPolygon(const std::vector<UIVertex>& polygon);

  const std::vector<UIMeshPart>& Parts() const { return parts_; }
  std::vector<UIMeshPart>& Parts() { return parts_; }
  std::size_t VertexCount() const;
  float Area() const;  // summed triangle area, in the mesh's units

 private:
  UIMeshPart& Current();
  std::vector<UIMeshPart> parts_;
  std::shared_ptr<Texture> texture_;
};

}  // namespace spire
