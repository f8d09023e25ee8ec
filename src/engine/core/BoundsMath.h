#pragma once
// Box helpers the renderer needs on top of the shared Bounds type.

#include "engine/core/Bounds.h"
#include "engine/core/Matrix4x4.h"

#include <cmath>

namespace spire {

inline Bounds BoundsFromMinMax(Vector3 min, Vector3 max) {
  Bounds b;
  b.center = (min + max) * 0.5f;
  b.extents = (max - min) * 0.5f;
  return b;
}

// The box around `b` after an affine transform (world bounds of a mesh).
inline Bounds TransformBounds(const Bounds& b, const Matrix4x4& m) {
  Bounds out;
  out.center = m.MultiplyPoint3x4(b.center);
  for (int row = 0; row < 3; ++row) {
    out.extents[row] = std::fabs(m(row, 0)) * b.extents.x + std::fabs(m(row, 1)) * b.extents.y +
                       std::fabs(m(row, 2)) * b.extents.z;
  }
  return out;
}

}  // namespace spire
