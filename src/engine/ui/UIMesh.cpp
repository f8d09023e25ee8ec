/*
 * Appends triangles to the last part as long as the texture stays the same and starts a new part
 * when it changes. This keeps drawing order, so one texture can own several parts.
 */
#include "engine/ui/UIMesh.h"

#include <cmath>

namespace spire {

// Clear does not reset this choice; a reused mesh goes on with the last texture until another is
// set.
void UIMesh::SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }

UIMeshPart& UIMesh::Current() {
  if (parts_.empty() || parts_.back().texture != texture_) parts_.push_back({texture_, {}});
  return parts_.back();
}

void UIMesh::AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color) {
  if (max.x <= min.x || max.y <= min.y) return;
  UIVertex bl{min, uvMin, color};
  UIVertex tl{{min.x, max.y}, {uvMin.x, uvMax.y}, color};
  UIVertex tr{max, uvMax, color};
  UIVertex br{{max.x, min.y}, {uvMax.x, uvMin.y}, color};
  auto& v = Current().vertices;
  // Two triangles share the diagonal from bl to tr and wind the same way.
  v.insert(v.end(), {bl, tl, tr, bl, tr, br});
}

void UIMesh::AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c) {
  auto& v = Current().vertices;
  v.insert(v.end(), {a, b, c});
}

void UIMesh::AddPolygon(const std::vector<UIVertex>& polygon) {
  for (std::size_t i = 2; i < polygon.size(); ++i) AddTriangle(polygon[0], polygon[i - 1], polygon[i]);
}

std::size_t UIMesh::VertexCount() const {
  std::size_t n = 0;
  for (const auto& p : parts_) n += p.vertices.size();
  return n;
}

float UIMesh::Area() const {
  float area = 0;
  for (const auto& p : parts_) {
    for (std::size_t i = 0; i + 2 < p.vertices.size(); i += 3) {
      Vector2 a = p.vertices[i].position, b = p.vertices[i + 1].position, c = p.vertices[i + 2].position;
      // Half the cross product of two sides, made positive so winding does not matter: (0,0),
      // (4,0), (0,3) gives 6.
      area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
  }
  return area;
}

}  // namespace spire
