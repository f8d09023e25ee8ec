#pragma once
// Base of the collider components (box, sphere, capsule). A collider takes part in physics while
// it is enabled and its object is active: it joins the physics world on enable and leaves it on
// disable. Colliders of template objects never join.
//
// A collider on an object with a Rigidbody, or below one (and not below a nearer body), is
// attached to that body and moves with it; other colliders are static and follow their
// transform whenever it moves (also through a parent) before the next query or step.
// Triggers report contacts (OnTriggerEnter/Exit) but never push anything.

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/physics/ShapeGeometry.h"

#include <cstdint>
#include <memory>

class btCollisionShape;
class btCollisionObject;

namespace spire {

class ContactTracker;
class PhysicMaterial;
class PhysicsWorld;
class Rigidbody;
struct RaycastHit;
namespace bullet {
class PairFilter;
}  // namespace bullet

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  // Centre of the shape in the transform's local space (scaled with the transform).
  Vector3 Center() const { return center_; }
  void SetCenter(Vector3 center);
  // The shared material; none means the default (friction 0.6, bounciness 0).
  const std::shared_ptr<PhysicMaterial>& SharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<PhysicMaterial> material);
  // The body this collider moves with; null for static colliders and outside the physics world.
  // Pending transform changes (a new parent) are synced first.
  Rigidbody* AttachedRigidbody() const;

  // World-space axis-aligned box around the shape at the transform's current pose.
  Bounds GetBounds() const;
  // Closest point of the shape to `point` (the point itself when inside).
  Vector3 ClosestPoint(Vector3 point) const;
  // Casts a ray against this collider only (enabled or not); same rules as Physics::Raycast.
  bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance) const;
  // The exact world shape at the transform's current pose.
  geometry::Core WorldShape() const;
  // The world shape the physics world last synced (what queries and contacts test).
  const geometry::Core& SyncedShape() const { return core_; }
  // Creation order of colliders; ties between equal query results go to the lower one.
  std::uint64_t Serial() const { return serial_; }

  void VisitFields(FieldVisitor& visitor) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

  // Derived setters call this after changing the shape's size.
  void ShapeChanged();
  // The world shape for a pose: centre in world space, rotation, and the transform's lossy scale.
  virtual geometry::Core MakeCore(Vector3 worldCenter, Quaternion rotation, Vector3 scale) const = 0;
  // Bullet's shape for a world shape, in the frame of (worldCenter, rotation).
  virtual std::unique_ptr<btCollisionShape> MakeBulletShape(const geometry::Core& core) const = 0;

 private:
  friend class ContactTracker;
  friend class PhysicsWorld;
  friend class Rigidbody;
  friend class bullet::PairFilter;

  bool isTrigger_ = false;
  Vector3 center_;
  std::shared_ptr<PhysicMaterial> material_;

  // ---- physics world bookkeeping
  std::uint64_t serial_ = 0;       // creation order; breaks ties between equal results
  PhysicsWorld* world_ = nullptr;  // set while registered
  Rigidbody* body_ = nullptr;      // attached body
  int childIndex_ = -1;            // index in the body's compound shape, -1 when standalone
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // standalone colliders (static ones and triggers)
  geometry::Core core_;                        // world shape at the last sync
  Bounds bounds_;                              // world bounds at the last sync
  Vector3 worldCenter_;                        // pose at the last sync
  Quaternion worldRotation_;
  Vector3 builtScale_;  // lossy scale the shapes were built for
};

}  // namespace spire
