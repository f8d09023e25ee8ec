#pragma once
// The six planes of a camera's view volume, for culling boxes.

#include "engine/core/BoundsMath.h"
#include "engine/core/Matrix4x4.h"

namespace spire {

struct Frustum {
  Vector4 planes[6];  // (normal, d): inside when dot(normal, p) + d >= 0

  // From a view-projection matrix whose clip volume is -w..w on every axis.
  static Frustum FromMatrix(const Matrix4x4& viewProjection);
  bool Intersects(const Bounds& box) const;  // conservative: true when in doubt
};

}  // namespace spire
