/*
 * Maps Bullet's collision objects back to the engine's colliders and bodies, and uses that mapping
 * to steer Bullet at three points. PairFilter decides whether a broadphase pair may exist,
 * Dispatcher decides whether an existing pair gets a narrow phase, and CombineMaterials sets
 * friction and restitution on the resulting contact points. All three rely on the user index tag
 * matching the type behind the user pointer.
 */
#include "engine/physics/BulletBridge.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace spire::bullet {
namespace {

// Accepts null, so contacts whose collider cannot be resolved still get the default material.
const PhysicMaterial& MaterialOf(const Collider* c) {
  return c && c->SharedMaterial() ? *c->SharedMaterial() : PhysicMaterial::Default();
}

// Bullet calls this for every contact point it adds or refreshes (bodies carry
// CF_CUSTOM_MATERIAL_CALLBACK); the child index tells which collider of a body touched.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int /*partId0*/,
                      int index0, const btCollisionObjectWrapper* wrap1, int /*partId1*/, int index1) {
  const PhysicMaterial& m0 = MaterialOf(ColliderAt(wrap0->getCollisionObject(), index0));
  const PhysicMaterial& m1 = MaterialOf(ColliderAt(wrap1->getCollisionObject(), index1));
  // Replaces the values Bullet computed from the two objects; each side brings its own combine
  // mode, and Combine settles which applies.
  point.m_combinedFriction =
      PhysicMaterial::Combine(m0.dynamicFriction, m0.frictionCombine, m1.dynamicFriction, m1.frictionCombine);
  point.m_combinedRestitution =
      PhysicMaterial::Combine(m0.bounciness, m0.bounceCombine, m1.bounciness, m1.bounceCombine);
  return true;
}

}  // namespace

// The tag is tested before the cast because the user pointer is untyped, and reading a Rigidbody
// as a Collider would be undefined behaviour.
Collider* StandaloneCollider(const btCollisionObject* object) {
  return object->getUserIndex() == kColliderTag ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
}

Rigidbody* Body(const btCollisionObject* object) {
  return object->getUserIndex() == kBodyTag ? static_cast<Rigidbody*>(object->getUserPointer()) : nullptr;
}

// An index outside the list, such as -1, still resolves when the body has exactly one solid
// collider. With three solids the same index is ambiguous and gives null.
Collider* ColliderAt(const btCollisionObject* object, int childIndex) {
  if (Collider* c = StandaloneCollider(object)) return c;
  if (Rigidbody* b = Body(object)) {
    const auto& solids = b->SolidColliders();
    if (childIndex >= 0 && childIndex < static_cast<int>(solids.size())) return solids[childIndex];
    return solids.size() == 1 ? solids[0] : nullptr;
  }
  return nullptr;
}

// A body answers with its own object's layer, whatever layers its child colliders are on. Untagged
// objects count as layer 0.
int LayerOf(const btCollisionObject* object) {
  if (Collider* c = StandaloneCollider(object)) return c->gameObject()->Layer();
  if (Rigidbody* b = Body(object)) return b->gameObject()->Layer();
  return 0;
}

bool IsTriggerObject(const btCollisionObject* object) {
  Collider* c = StandaloneCollider(object);
  return c && c->IsTrigger();
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  const auto* o0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
  Collider* c0 = StandaloneCollider(o0);
  Collider* c1 = StandaloneCollider(o1);
  Rigidbody* b0 = c0 ? c0->body_ : Body(o0);
  Rigidbody* b1 = c1 ? c1->body_ : Body(o1);
  // Comes before the trigger rule; otherwise a trigger attached to a body would pair with that
  // body's own solids.
  if (b0 && b0 == b1) return false;
  if ((c0 && c0->IsTrigger()) || (c1 && c1->IsTrigger())) return b0 || b1;
  // A standalone collider is never dynamic itself. So a kinematic body against a static collider
  // gives no pair, while a dynamic body against either does.
  bool dynamic0 = !c0 && b0 && !b0->IsKinematic();
  bool dynamic1 = !c1 && b1 && !b1->IsKinematic();
  return dynamic0 || dynamic1;
}

bool Dispatcher::needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) {
  if (IsTriggerObject(body0) || IsTriggerObject(body1)) return false;
  if (!Physics::LayersCollide(LayerOf(body0), LayerOf(body1))) return false;
  return btCollisionDispatcher::needsCollision(body0, body1);
}

// Bullet keeps this callback in one global, so it applies to every Bullet world in the process.
void InstallMaterialCallback() { gContactAddedCallback = &CombineMaterials; }

}  // namespace spire::bullet
