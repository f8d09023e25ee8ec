/*
 * Describes a capsule as a segment with a radius: the setters store local sizes and ask the base
 * class to rebuild, MakeCore turns them into a world-space segment, and MakeBulletShape derives
 * Bullet's shape from that segment. Both shape functions take the axis from Axis(), so they agree
 * on the direction.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Log.h"

#include "engine/core/Reflection.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace spire {

void CapsuleCollider::SetRadius(float radius) {
  if (radius_ == radius) return;
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (height_ == height) return;
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  if (axis < 0 || axis > 2) {
    Log::Warning("CapsuleCollider on {}: direction {} is not an axis (0, 1 or 2); kept {}", Name(), axis,
                 direction_);
    return;
  }
  if (direction_ == axis) return;
  direction_ = axis;
  ShapeChanged();
}

// A direction set through a visitor would bypass SetDirection's range check; Axis() then reads
// anything outside 0 to 2 as 1.
void CapsuleCollider::VisitFields(FieldVisitor& visitor) {
  Collider::VisitFields(visitor);
  visitor.Field("radius", radius_);
  visitor.Field("height", height_);
  visitor.Field("direction", direction_);
}

geometry::Core CapsuleCollider::MakeCore(Vector3 worldCenter, Quaternion rotation, Vector3 scale) const {
  int axis = Axis();
  float s[3] = {std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)};
  // The cross-section stays round under uneven scale by taking the larger of the two sideways
  // scales. Radius 0.5, height 2, axis y and scale (2, 3, 1) give radius 0.5 * 2 = 1 and half
  // segment 2 * 3 * 0.5 - 1 = 2.
  float radius = std::abs(radius_) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  // A height shorter than the diameter clamps to zero, which leaves a sphere.
  float halfSegment = std::max(0.0f, std::abs(height_) * s[axis] * 0.5f - radius);
  Vector3 local;
  local[axis] = 1;
  Vector3 along = rotation.Normalized() * local;
  return geometry::Core::Segment(worldCenter - along * halfSegment, worldCenter + along * halfSegment,
                                 radius);
}

// Bullet's height runs between the two cap centres and excludes the caps, so the segment length
// fits directly.
std::unique_ptr<btCollisionShape> CapsuleCollider::MakeBulletShape(const geometry::Core& core) const {
  auto radius = static_cast<btScalar>(core.radius);
  auto height = static_cast<btScalar>(geometry::Length(core.b - core.a));
  switch (Axis()) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(radius, height);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(radius, height);
    default:
      return std::make_unique<btCapsuleShape>(radius, height);
  }
}

}  // namespace spire
