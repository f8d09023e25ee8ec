// Queries of PhysicsWorld: Bullet's broadphase finds the candidate objects along the cast or in
// the box around the shape; the exact shape tests decide (ShapeGeometry).

#include "engine/core/GameObject.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>
#include <cmath>

namespace spire {
namespace {

using geometry::DVec3;

// Hands every object whose bounds the cast passes to `fn`.
template <class Fn>
class RayWalk final : public btBroadphaseRayCallback {
 public:
  // Fills the fields Bullet's ray traversal reads from its callback. The two points must differ,
  // because the direction is normalized. From (0, 0, 0) to (0, 0, 10) the direction is (0, 0, 1),
  // the inverse is (BT_LARGE_FLOAT, BT_LARGE_FLOAT, 1) and the length is 10.
  RayWalk(const btVector3& from, const btVector3& to, Fn& fn) : fn_(fn) {
    btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      // A zero component gets a large finite inverse, which avoids a division by zero and keeps
      // infinities out of the slab arithmetic.
      m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = dir.dot(to - from);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    // Candidates do not come sorted by distance, so a caller that wants the nearest hit has to
    // look at every one and compare.
    fn_(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }

 private:
  Fn& fn_;
};

// Hands every object whose bounds overlap a box to `fn`.
template <class Fn>
class BoxWalk final : public btBroadphaseAabbCallback {
 public:
  explicit BoxWalk(Fn& fn) : fn_(fn) {}
  bool process(const btBroadphaseProxy* proxy) override {
    fn_(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }

 private:
  Fn& fn_;
};

// UseGlobal defers to the setting in Physics; of the other values only Collide lets triggers
// through.
bool HitsTriggers(QueryTriggerInteraction triggers) {
  if (triggers == QueryTriggerInteraction::UseGlobal) return Physics::QueriesHitTriggers();
  return triggers == QueryTriggerInteraction::Collide;
}

// Normalizes in double precision and leaves `out` untouched on failure. (0, 3, 4) has length 5 and
// becomes (0, 0.6, 0.8).
bool UnitDirection(Vector3 direction, DVec3& out) {
  DVec3 d(direction);
  double length = geometry::Length(d);
  // Written as a negation so that a NaN length is refused along with zero; an infinite one fails
  // the second test.
  if (!(length > 0) || !std::isfinite(length)) return false;
  out = d * (1.0 / length);
  return true;
}

// The colliders of a broadphase object that pass the mask and the trigger rule.
template <class Fn>
void ForEachCollider(const btCollisionObject* object, std::uint32_t mask, bool triggers, Fn&& fn) {
  auto accept = [&](Collider* c) {
    if (c->IsTrigger() && !triggers) return;
    auto layer = static_cast<unsigned>(c->gameObject()->Layer());
    // A negative layer turns into a huge unsigned value, so the range test refuses it too and the
    // shift stays below 32. Layer 3 with mask 8 gives (8 >> 3) & 1 = 1 and passes.
    if (layer >= 32 || !((mask >> layer) & 1u)) return;
    fn(c);
  };
  // An object stands either for one collider or for a whole body. The broadphase only knows the
  // body's overall bounds, so each of its solid colliders still needs its own exact test.
  if (Collider* c = bullet::StandaloneCollider(object)) {
    accept(c);
  } else if (Rigidbody* b = bullet::Body(object)) {
    for (Collider* c : b->SolidColliders()) accept(c);
  }
}

struct Found {
  Collider* collider = nullptr;
  geometry::CastHit hit;
};

// Storage of the all-hits queries, kept from call to call (taken out while in use).
std::vector<Found> gFoundStorage;

// Orders by distance, then by serial number, so equal distances give the same result whatever
// order the broadphase used. With two hits at distance 2, serial 4 comes before serial 7.
bool Nearer(const Found& a, const Found& b) {
  if (a.hit.distance != b.hit.distance) return a.hit.distance < b.hit.distance;
  return a.collider->Serial() < b.collider->Serial();
}

// Narrows to float only here, after the hits have been compared in double. The collider must be
// set, since its transform is read.
void Fill(RaycastHit& out, const Found& f) {
  out.point = f.hit.point.ToFloat();
  out.normal = f.hit.normal.ToFloat();
  out.distance = static_cast<float>(f.hit.distance);
  out.collider = f.collider;
  out.transform = f.collider->transform();
}

template <class Fn>
void WalkCast(btBroadphaseInterface& broadphase, DVec3 origin, DVec3 direction, double length, DVec3 extents,
              Fn& fn) {
  // A cast of length 0 still needs a direction for the walk.
  double walked = std::max(length, 1e-4);
  btVector3 from(static_cast<btScalar>(origin.x), static_cast<btScalar>(origin.y),
                 static_cast<btScalar>(origin.z));
  // The end point is computed in double and rounded once. `direction` must be a unit vector for
  // `length` to be a distance.
  DVec3 end = origin + direction * walked;
  btVector3 to(static_cast<btScalar>(end.x), static_cast<btScalar>(end.y), static_cast<btScalar>(end.z));
  // Widened a little: the float end points may round inwards.
  btVector3 e(static_cast<btScalar>(extents.x + 1e-4), static_cast<btScalar>(extents.y + 1e-4),
              static_cast<btScalar>(extents.z + 1e-4));
  RayWalk<Fn> walk(from, to, fn);
  // The box of the moving shape is passed as an enlargement of the ray, so the walk finds whatever
  // the box would touch on its way. Extents of 0.5 are walked as 0.5001, and a plain ray as a box
  // of half size 0.0001.
  broadphase.rayTest(from, to, walk, -e, e);
}

template <class Fn>
void WalkBox(btBroadphaseInterface& broadphase, DVec3 lo, DVec3 hi, Fn& fn) {
  // Grown on both sides so that rounding to float cannot shrink the box and lose a touching
  // object: a low x of 1 becomes 0.9999.
  btVector3 min(static_cast<btScalar>(lo.x - 1e-4), static_cast<btScalar>(lo.y - 1e-4),
                static_cast<btScalar>(lo.z - 1e-4));
  btVector3 max(static_cast<btScalar>(hi.x + 1e-4), static_cast<btScalar>(hi.y + 1e-4),
                static_cast<btScalar>(hi.z + 1e-4));
  BoxWalk<Fn> walk(fn);
  broadphase.aabbTest(min, max, walk);
}

}  // namespace

// Finds the nearest hit. `hit` may be null when only the answer matters, and it is left unchanged
// when nothing is hit or the direction has no usable length.
bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                           QueryTriggerInteraction triggers, RaycastHit* hit) {
  DVec3 dir;
  if (!UnitDirection(direction, dir)) return false;
  // Has to come before the walk and the exact tests, so that the broadphase and the synced shapes
  // are read after it has run.
  ProcessChanged();
  DVec3 o(origin);
  Found best;
  auto test = [&](Collider* c) {
    Found f{c, {}};
    // The exact test comes first because it fills the distance that Nearer compares; a null best
    // collider means there is no hit to compare with yet.
    if (geometry::Ray(o, dir, maxDistance, c->SyncedShape(), f.hit) && (!best.collider || Nearer(f, best)))
      best = f;
  };
  auto visit = [&](const btCollisionObject* object) {
    ForEachCollider(object, mask, HitsTriggers(triggers), test);
  };
  WalkCast(*broadphase_, o, dir, maxDistance, {}, visit);
  if (!best.collider) return false;
  if (hit) Fill(*hit, best);
  return true;
}

void PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                              QueryTriggerInteraction triggers, std::vector<RaycastHit>& hits) {
  // Cleared before the direction is checked, so a refused direction yields an empty list and not
  // the previous results.
  hits.clear();
  DVec3 dir;
  if (!UnitDirection(direction, dir)) return;
  ProcessChanged();
  DVec3 o(origin);
  // Moving the storage out means that a query started during this one would find an empty vector
  // instead of overwriting these entries. Clearing it keeps the capacity for reuse.
  std::vector<Found> found = std::move(gFoundStorage);
  found.clear();
  auto test = [&](Collider* c) {
    Found f{c, {}};
    if (geometry::Ray(o, dir, maxDistance, c->SyncedShape(), f.hit)) found.push_back(f);
  };
  auto visit = [&](const btCollisionObject* object) {
    ForEachCollider(object, mask, HitsTriggers(triggers), test);
  };
  WalkCast(*broadphase_, o, dir, maxDistance, {}, visit);
  std::sort(found.begin(), found.end(), Nearer);
  hits.resize(found.size());
  for (std::size_t i = 0; i < found.size(); ++i) Fill(hits[i], found[i]);
  // Hands the grown buffer back for the next all-hits query.
  gFoundStorage = std::move(found);
}

namespace {

// One sweep test; a start inside the collider is reported the agreed way.
bool SweepOne(const geometry::Core& shape, DVec3 dir, double length, Collider* c, Found& f) {
  f.collider = c;
  switch (geometry::Sweep(shape, dir, length, c->SyncedShape(), f.hit)) {
    case geometry::SweepResult::Miss:
      return false;
    case geometry::SweepResult::Hit:
      return true;
    // Overlap at the start counts as a hit at distance 0, so it sorts ahead of hits further along.
    // A ray differs: starting inside a collider gives no hit.
    case geometry::SweepResult::StartsInside:
      f.hit.distance = 0;
      f.hit.point = {};
      f.hit.normal = -dir;
      return true;
  }
  return false;
}

// Turns the shape's world bounds into a centre and half sizes for WalkCast. Bounds (-1, 0, 0) to
// (3, 2, 2) give centre (1, 1, 1) and extents (2, 1, 1).
void CastBox(const geometry::Core& shape, DVec3& center, DVec3& extents) {
  DVec3 lo, hi;
  geometry::Aabb(shape, lo, hi);
  center = (lo + hi) * 0.5;
  extents = (hi - lo) * 0.5;
}

}  // namespace

// Works like Raycast, but the broadphase follows the shape's bounding box while the exact test
// uses the shape itself. The shape must be a segment core, because geometry::Sweep moves only its
// end points.
bool PhysicsWorld::Sweep(const geometry::Core& shape, Vector3 direction, float maxDistance, LayerMask mask,
                         QueryTriggerInteraction triggers, RaycastHit* hit) {
  DVec3 dir;
  if (!UnitDirection(direction, dir)) return false;
  ProcessChanged();
  DVec3 center, extents;
  CastBox(shape, center, extents);
  Found best;
  auto test = [&](Collider* c) {
    Found f;
    if (SweepOne(shape, dir, maxDistance, c, f) && (!best.collider || Nearer(f, best))) best = f;
  };
  auto visit = [&](const btCollisionObject* object) {
    ForEachCollider(object, mask, HitsTriggers(triggers), test);
  };
  WalkCast(*broadphase_, center, dir, maxDistance, extents, visit);
  if (!best.collider) return false;
  if (hit) Fill(*hit, best);
  return true;
}

void PhysicsWorld::SweepAll(const geometry::Core& shape, Vector3 direction, float maxDistance, LayerMask mask,
                            QueryTriggerInteraction triggers, std::vector<RaycastHit>& hits) {
  hits.clear();
  DVec3 dir;
  if (!UnitDirection(direction, dir)) return;
  ProcessChanged();
  DVec3 center, extents;
  CastBox(shape, center, extents);
  // Shares its buffer with RaycastAll under the same rule: take it out, fill it, give it back.
  std::vector<Found> found = std::move(gFoundStorage);
  found.clear();
  auto test = [&](Collider* c) {
    Found f;
    if (SweepOne(shape, dir, maxDistance, c, f)) found.push_back(f);
  };
  auto visit = [&](const btCollisionObject* object) {
    ForEachCollider(object, mask, HitsTriggers(triggers), test);
  };
  WalkCast(*broadphase_, center, dir, maxDistance, extents, visit);
  std::sort(found.begin(), found.end(), Nearer);
  hits.resize(found.size());
  for (std::size_t i = 0; i < found.size(); ++i) Fill(hits[i], found[i]);
  gFoundStorage = std::move(found);
}

bool PhysicsWorld::Check(const geometry::Core& shape, LayerMask mask, QueryTriggerInteraction triggers) {
  ProcessChanged();
  DVec3 lo, hi;
  geometry::Aabb(shape, lo, hi);
  bool found = false;
  auto test = [&](Collider* c) {
    if (!found && geometry::Overlap(shape, c->SyncedShape())) found = true;
  };
  auto visit = [&](const btCollisionObject* object) {
    // The walk itself is not stopped after the first overlap; the remaining candidates are just
    // skipped cheaply.
    if (!found) ForEachCollider(object, mask, HitsTriggers(triggers), test);
  };
  WalkBox(*broadphase_, lo, hi, visit);
  return found;
}

void PhysicsWorld::Overlap(const geometry::Core& shape, LayerMask mask, QueryTriggerInteraction triggers,
                           std::vector<Collider*>& colliders) {
  colliders.clear();
  ProcessChanged();
  DVec3 lo, hi;
  geometry::Aabb(shape, lo, hi);
  auto test = [&](Collider* c) {
    if (geometry::Overlap(shape, c->SyncedShape())) colliders.push_back(c);
  };
  auto visit = [&](const btCollisionObject* object) {
    ForEachCollider(object, mask, HitsTriggers(triggers), test);
  };
  WalkBox(*broadphase_, lo, hi, visit);
  // Overlaps have no distance to sort by, so the serial number alone fixes an order that does not
  // depend on the broadphase.
  std::sort(colliders.begin(), colliders.end(),
            [](const Collider* a, const Collider* b) { return a->Serial() < b->Serial(); });
}

}  // namespace spire
