#include "engine/physics/BoxCollider.h"

#include "engine/core/Reflection.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace spire {

void BoxCollider::SetSize(Vector3 size) {
  if (size_ == size) return;
  size_ = size;
  ShapeChanged();
}

void BoxCollider::VisitFields(FieldVisitor& visitor) {
  Collider::VisitFields(visitor);
  visitor.Field("size", size_);
}

geometry::Core BoxCollider::MakeCore(Vector3 worldCenter, Quaternion rotation, Vector3 scale) const {
  Vector3 half{std::abs(size_.x * scale.x) * 0.5f, std::abs(size_.y * scale.y) * 0.5f,
               std::abs(size_.z * scale.z) * 0.5f};
  return geometry::Core::Box(worldCenter, rotation, half);
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeBulletShape(const geometry::Core& core) const {
  // Bullet keeps its margin inside the box, so the solver sees the full box (edges slightly
  // rounded); queries use the exact box.
  return std::make_unique<btBoxShape>(btVector3(static_cast<btScalar>(core.half.x),
                                                static_cast<btScalar>(core.half.y),
                                                static_cast<btScalar>(core.half.z)));
}

}  // namespace spire
