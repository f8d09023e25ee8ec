#pragma once
// A box collider: `size` in the transform's local units, centred on `center`.

#include "engine/physics/Collider.h"

namespace spire {

class BoxCollider final : public Collider {
 public:
  Vector3 Size() const { return size_; }  // local units, default (1, 1, 1)
  void SetSize(Vector3 size);

  void VisitFields(FieldVisitor& visitor) override;

 protected:
  geometry::Core MakeCore(Vector3 worldCenter, Quaternion rotation, Vector3 scale) const override;
  std::unique_ptr<btCollisionShape> MakeBulletShape(const geometry::Core& core) const override;

 private:
  Vector3 size_ = Vector3::One();
};

}  // namespace spire
