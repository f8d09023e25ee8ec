/*
 * Turns one local radius into two matching shapes: an exact core for hit decisions, and a Bullet
 * sphere that takes its size from that core, so both carry the same scaled radius.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Reflection.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace spire {

void SphereCollider::SetRadius(float radius) {
  if (radius_ == radius) return;
  radius_ = radius;
  ShapeChanged();
}

void SphereCollider::VisitFields(FieldVisitor& visitor) {
  Collider::VisitFields(visitor);
  visitor.Field("radius", radius_);
}

geometry::Core SphereCollider::MakeCore(Vector3 worldCenter, Quaternion /*rotation*/, Vector3 scale) const {
  // Absolute values make mirrored scales work: radius 0.5 under scale (1, -3, 2) gives 0.5 * 3 =
  // 1.5.
  float s = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  return geometry::Core::Sphere(worldCenter, std::abs(radius_) * s);
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeBulletShape(const geometry::Core& core) const {
  return std::make_unique<btSphereShape>(static_cast<btScalar>(core.radius));
}

}  // namespace spire
