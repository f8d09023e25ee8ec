/*
 * Extracts six inward-facing planes from a view-projection matrix and rejects a box once it lies
 * wholly behind one of them.
 */
#include "engine/render/Frustum.h"

#include <cmath>

namespace spire {

Frustum Frustum::FromMatrix(const Matrix4x4& m) {
  // Gribb–Hartmann: each plane is the last row plus or minus one of the others.
  Frustum f;
  auto row = [&](int r) { return Vector4(m(r, 0), m(r, 1), m(r, 2), m(r, 3)); };
  Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  f.planes[0] = r3 + r0;
  f.planes[1] = r3 - r0;
  f.planes[2] = r3 + r1;
  f.planes[3] = r3 - r1;
  f.planes[4] = r3 + r2;
  f.planes[5] = r3 - r2;
  for (auto& p : f.planes) {
    // Dividing d along with the normal turns plane values into world distances.
    float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    if (len > 0) p = p * (1.0f / len);
  }
  return f;
}

bool Frustum::Intersects(const Bounds& box) const {
  for (const auto& p : planes) {
    float centre = p.x * box.center.x + p.y * box.center.y + p.z * box.center.z + p.w;
    // The box's reach along the normal: extents (1, 2, 3) and normal (0.6, 0, 0.8) give 3, so a
    // centre 2 behind the plane still passes.
    float radius =
        std::fabs(p.x) * box.extents.x + std::fabs(p.y) * box.extents.y + std::fabs(p.z) * box.extents.z;
    if (centre + radius < 0) return false;
  }
  return true;
}

}  // namespace spire
