#pragma once
// Internal glue between the physics layer and Bullet: conversions, what each Bullet object stands
// for, the pair filter and the dispatcher that keep Bullet's work to the pairs we report.

#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"

#include <btBulletDynamicsCommon.h>

namespace spire {

class Collider;
class Rigidbody;

namespace bullet {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform Pose(Vector3 position, Quaternion rotation) {
  return btTransform(ToBt(rotation), ToBt(position));
}

// Bullet objects carry a tag in their user index and the owner in their user pointer.
inline constexpr int kColliderTag = 1;  // a collider of its own (static, or a trigger)
inline constexpr int kBodyTag = 2;      // a rigid body; its solid colliders are compound children

Collider* StandaloneCollider(const btCollisionObject* object);
Rigidbody* Body(const btCollisionObject* object);
// The collider behind a contact: the standalone collider, or child `childIndex` of a body.
Collider* ColliderAt(const btCollisionObject* object, int childIndex);
// The layer used for the layer collision matrix.
int LayerOf(const btCollisionObject* object);
bool IsTriggerObject(const btCollisionObject* object);

// Decides which broadphase pairs exist at all: trigger pairs need a body on one side (kinematic
// counts), solid pairs need a dynamic body; parts of one body never pair.
class PairFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

// Skips Bullet's narrow phase for trigger pairs (the physics layer tests them exactly) and for
// layer pairs switched off in the collision matrix (checked every step, so that layer changes
// take effect at once).
class Dispatcher final : public btCollisionDispatcher {
 public:
  explicit Dispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {}
  bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override;
};

// Installs the contact callback that combines the colliders' physics materials.
void InstallMaterialCallback();

}  // namespace bullet
}  // namespace spire
