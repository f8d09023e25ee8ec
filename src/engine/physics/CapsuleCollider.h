#pragma once
// A capsule collider: a cylinder with half-sphere ends, `height` end to end along one local
// axis (upright, the y axis, by default), `radius` around it.

#include "engine/physics/Collider.h"

namespace spire {

class CapsuleCollider final : public Collider {
 public:
  float Radius() const { return radius_; }  // local units, default 0.5
  void SetRadius(float radius);
  float Height() const { return height_; }  // local units, end to end, default 2 (never less than 2 × radius)
  void SetHeight(float height);
  int Direction() const { return direction_; }  // axis: 0 x, 1 y (upright, default), 2 z
  void SetDirection(int axis);

  void VisitFields(FieldVisitor& visitor) override;

 protected:
  geometry::Core MakeCore(Vector3 worldCenter, Quaternion rotation, Vector3 scale) const override;
  std::unique_ptr<btCollisionShape> MakeBulletShape(const geometry::Core& core) const override;

 private:
  int Axis() const { return direction_ >= 0 && direction_ <= 2 ? direction_ : 1; }

  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace spire
