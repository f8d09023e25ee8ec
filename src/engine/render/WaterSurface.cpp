/*
 * Supplies a flat grid for drawing and computes the wave height at a point on the CPU. DrawMesh
 * and LocalBounds both call Rebuild first, so changed fields take effect at the next use.
 */
#include "engine/render/WaterSurface.h"

#include "engine/core/Mathf.h"
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>

namespace spire {

void WaterSurface::VisitFields(FieldVisitor& v) {
  Renderer::VisitFields(v);
  v.Field("size", size);
  v.Field("cells", cells);
}

void WaterSurface::Rebuild() {
  int c = std::clamp(cells, 1, 512);
  Vector2 s = {std::max(0.01f, size.x), std::max(0.01f, size.y)};
  // Compares the clamped values, so going from 512 to 600 cells builds nothing new.
  if (mesh_ && builtCells_ == c && builtSize_ == s) return;
  mesh_ = Primitives::CreatePlane(s.x, s.y, c);
  mesh_->name = "Water";
  builtCells_ = c;
  builtSize_ = s;
  InvalidateBounds();
}

Mesh* WaterSurface::DrawMesh() {
  Rebuild();
  return mesh_.get();
}

Bounds WaterSurface::LocalBounds() {
  Rebuild();
  Bounds b = mesh_->LocalBounds();
  float amplitude = std::fabs(EffectiveMaterial()->GetFloat("_WaveHeight"));
  // The grid itself is flat, so the bounds get extra room for the waves the shader adds.
  b.extents.y += amplitude * 2;
  return b;
}

float WaterSurface::WaveHeightAt(Vector2 p, float t) {
  auto m = EffectiveMaterial();
  // Two crossing sine waves; keep in step with Shaders/Water.glsl.
  float h = m->GetFloat("_WaveHeight");
  // The lower limit keeps the division below away from zero.
  float len = std::max(0.01f, m->GetFloat("_WaveLength"));
  float speed = m->GetFloat("_WaveSpeed");
  float k = 2.0f * Mathf::kPi / len;
  float a = std::sin(k * (p.x + speed * t));
  // The direction (0.6, 0.8) has length 1, so the factor 0.7 alone stretches this wave: a length
  // of 10 becomes about 14.3. The weights 0.6 and 0.4 add up to 1, which keeps the sum within the
  // wave height.
  float b = std::sin(k * 0.7f * (p.y * 0.8f + p.x * 0.6f) - speed * t * k * 0.5f);
  return h * (0.6f * a + 0.4f * b);
}

}  // namespace spire
