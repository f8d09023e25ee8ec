#pragma once
// An axis-aligned box in world space (centre and half size).

#include "engine/core/Vector.h"

namespace spire {

struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size, never negative

  constexpr Bounds() = default;
  constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

  constexpr Vector3 Size() const { return extents * 2.0f; }
  constexpr Vector3 Min() const { return center - extents; }
  constexpr Vector3 Max() const { return center + extents; }
  void SetMinMax(Vector3 min, Vector3 max);
  bool Contains(Vector3 point) const;  // the surface counts as inside
  bool Intersects(const Bounds& other) const;
  void Encapsulate(Vector3 point);
  void Encapsulate(const Bounds& other);
  Vector3 ClosestPoint(Vector3 point) const;  // the point itself when inside
  constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace spire
