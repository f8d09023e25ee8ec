#pragma once
// A sphere collider of `radius` (scaled by the largest axis of the transform's scale).

#include "engine/physics/Collider.h"

namespace spire {

class SphereCollider final : public Collider {
 public:
  float Radius() const { return radius_; }  // local units, default 0.5
  void SetRadius(float radius);

  void VisitFields(FieldVisitor& visitor) override;

 protected:
  geometry::Core MakeCore(Vector3 worldCenter, Quaternion rotation, Vector3 scale) const override;
  std::unique_ptr<btCollisionShape> MakeBulletShape(const geometry::Core& core) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace spire
