/*
 * Works on boxes through their corners: queries compare Min and Max axis by axis, and both
 * Encapsulate forms compute new corners and go through SetMinMax.
 */
#include "engine/core/Bounds.h"

#include <algorithm>

namespace spire {

void Bounds::SetMinMax(Vector3 min, Vector3 max) {
  center = (min + max) * 0.5f;
  // Swapped corners give zero size: min 4 and max 2 on an axis become centre 3, extent 0.
  extents = Vector3::Max(max - min, Vector3::Zero()) * 0.5f;
}

bool Bounds::Contains(Vector3 p) const {
  Vector3 lo = Min(), hi = Max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
  Vector3 a0 = Min(), a1 = Max(), b0 = o.Min(), b1 = o.Max();
  // Boxes that only touch count as intersecting.
  return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

void Bounds::Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(Min(), p), Vector3::Max(Max(), p)); }

void Bounds::Encapsulate(const Bounds& o) {
  SetMinMax(Vector3::Min(Min(), o.Min()), Vector3::Max(Max(), o.Max()));
}

Vector3 Bounds::ClosestPoint(Vector3 p) const {
  Vector3 lo = Min(), hi = Max();
  // std::clamp needs lo <= hi, which non-negative extents ensure.
  return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
}

}  // namespace spire
