/*
 * Adapts the arguments of physics queries and hands them to the PhysicsWorld of the current world.
 * Casts send their distance through CastLength, where -1 marks one that must find nothing, and
 * unusable radii become zero or turn the sweep into a ray. Output arguments are reset before
 * anything can fail, so nothing from an earlier call remains in them. The settings are one object
 * shared by every world; the subsystem found last is cached by ActiveWorld until the world changes
 * or ForgetActiveWorld is called.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace spire {
namespace {

// Bit n of collisionMasks[m] says that layers m and n collide. The matrix is symmetric, and
// IgnoreLayerCollision has to keep it so.
struct Settings {
  Vector3 gravity{0, -9.81f, 0};
  bool queriesHitTriggers = true;
  std::array<std::uint32_t, 32> collisionMasks;
  Settings() { collisionMasks.fill(0xFFFFFFFFu); }
};

// A local static is built on first use, so the settings can be read even while other globals are
// still being initialised.
Settings& S() {
  static Settings settings;
  return settings;
}

// Looking the subsystem up is a search through the world's subsystems; queries run often.
const World* gCachedWorld = nullptr;
// Belongs to gCachedWorld, so the two change together. A null is cached as well: the search is not
// repeated for a world where it found nothing.
PhysicsWorld* gCachedPhysics = nullptr;

// One layer per bit of a 32-bit mask. The check also keeps the shifts below defined, as shifting
// by a negative count or by 32 is not.
bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }

// Gives the length to cast, or -1 for none: infinity becomes 100000, 250 stays 250, -2 and NaN
// become -1.
float CastLength(float maxDistance) {
  // Written as a negation because every ordered comparison with NaN is false; `maxDistance < 0`
  // would let NaN through.
  if (!(maxDistance >= 0)) return -1;  // negative or NaN
  return std::min(maxDistance, Physics::kMaxCastDistance);
}

geometry::Core Capsule(Vector3 p1, Vector3 p2, float radius) {
  // A negative radius becomes 0, and so does NaN, because std::max returns its first argument when
  // the comparison fails.
  return geometry::Core::Segment(p1, p2, std::max(0.0f, radius));
}

}  // namespace

Vector3 Physics::Gravity() { return S().gravity; }
void Physics::SetGravity(Vector3 gravity) { S().gravity = gravity; }
bool Physics::QueriesHitTriggers() { return S().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { S().queriesHitTriggers = hit; }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
    Log::Error("Physics::IgnoreLayerCollision: layers {} and {} must be 0..31", layer1, layer2);
    return;
  }
  // Both rows are changed, so the answer is the same whichever layer is asked about. Ignoring 8
  // and 3 clears bit 3 of m[8] and bit 8 of m[3]; with two equal layers the same bit is simply
  // written twice.
  auto& m = S().collisionMasks;
  if (ignore) {
    m[layer1] &= ~(1u << layer2);
    m[layer2] &= ~(1u << layer1);
  } else {
    m[layer1] |= 1u << layer2;
    m[layer2] |= 1u << layer1;
  }
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  // A layer out of range counts as not ignored, so LayersCollide returns true for it.
  if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
  return ((S().collisionMasks[layer1] >> layer2) & 1u) == 0;
}

std::uint32_t Physics::LayerCollisionMask(int layer) {
  // A layer out of range gets an empty mask.
  return ValidLayer(layer) ? S().collisionMasks[layer] : 0;
}

// Replaces the whole object, so gravity, the trigger default and the layer matrix go back
// together.
void Physics::ResetSettings() { S() = Settings(); }

PhysicsWorld* Physics::ActiveWorld() {
  World* world = World::Current();
  if (!world) return nullptr;
  // Only a change of world costs a search; otherwise the cached pointer is returned at once.
  if (world != gCachedWorld) {
    gCachedWorld = world;
    gCachedPhysics = world->GetSubsystem<PhysicsWorld>();
  }
  return gCachedPhysics;
}

// The cache recognises a world by its address alone. Once a world or its subsystem is gone, the
// cache must be emptied, or a new world at the same address would be given the old pointer.
void Physics::ForgetActiveWorld() {
  gCachedWorld = nullptr;
  gCachedPhysics = nullptr;
}

void Physics::SyncTransforms() {
  if (PhysicsWorld* p = ActiveWorld()) p->SyncTransforms();
}

// ---- rays

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask layerMask,
                      QueryTriggerInteraction triggers) {
  PhysicsWorld* p = ActiveWorld();
  float length = CastLength(maxDistance);
  // The length test has to come before the call, since -1 is a marker and not a distance. Passing
  // null asks only whether something is hit.
  return p && length >= 0 && p->Raycast(origin, direction, length, layerMask, triggers, nullptr);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      LayerMask layerMask, QueryTriggerInteraction triggers) {
  // Reset first, so a miss leaves a default hit and not the caller's previous one.
  hit = RaycastHit{};
  PhysicsWorld* p = ActiveWorld();
  float length = CastLength(maxDistance);
  return p && length >= 0 && p->Raycast(origin, direction, length, layerMask, triggers, &hit);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, LayerMask layerMask,
                       QueryTriggerInteraction triggers) {
  // The difference serves as direction and its magnitude as distance: from (0, 0, 0) to (0, 0, 5)
  // casts 5 units along z. Equal points give a zero direction, which finds nothing.
  Vector3 d = end - start;
  return Raycast(start, d, hit, d.Magnitude(), layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            LayerMask layerMask, QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  RaycastAll(origin, direction, hits, maxDistance, layerMask, triggers);
  return hits;
}

int Physics::RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& hits, float maxDistance,
                        LayerMask layerMask, QueryTriggerInteraction triggers) {
  // Clearing keeps the capacity, so a caller that passes the same vector each time rarely
  // allocates.
  hits.clear();
  PhysicsWorld* p = ActiveWorld();
  float length = CastLength(maxDistance);
  if (p && length >= 0) p->RaycastAll(origin, direction, length, layerMask, triggers, hits);
  return static_cast<int>(hits.size());
}

// ---- sweeps

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         LayerMask layerMask, QueryTriggerInteraction triggers) {
  // True for zero, negative and NaN radii. The cast then follows the rules of rays: a collider
  // around the origin is not hit, where a sweep would report it at distance 0.
  if (!(radius > 0)) return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
  hit = RaycastHit{};
  PhysicsWorld* p = ActiveWorld();
  float length = CastLength(maxDistance);
  return p && length >= 0 &&
         p->Sweep(geometry::Core::Sphere(origin, radius), direction, length, layerMask, triggers, &hit);
}

std::vector<RaycastHit> Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                               float maxDistance, LayerMask layerMask,
                                               QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  SphereCastAll(origin, radius, direction, hits, maxDistance, layerMask, triggers);
  return hits;
}

int Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction, std::vector<RaycastHit>& hits,
                           float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers) {
  // Decided before anything else, as RaycastAll clears `hits` and checks the world and distance
  // itself.
  if (!(radius > 0)) return RaycastAll(origin, direction, hits, maxDistance, layerMask, triggers);
  hits.clear();
  PhysicsWorld* p = ActiveWorld();
  float length = CastLength(maxDistance);
  if (p && length >= 0)
    p->SweepAll(geometry::Core::Sphere(origin, radius), direction, length, layerMask, triggers, hits);
  return static_cast<int>(hits.size());
}

bool Physics::CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction, RaycastHit& hit,
                          float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers) {
  hit = RaycastHit{};
  PhysicsWorld* p = ActiveWorld();
  float length = CastLength(maxDistance);
  if (!p || length < 0) return false;
  // Without a radius, only a capsule whose ends coincide shrinks to a point and becomes a ray.
  // With separate ends it is still a segment, which is swept with radius 0.
  if (!(radius > 0) && point1 == point2)
    return p->Raycast(point1, direction, length, layerMask, triggers, &hit);
  return p->Sweep(Capsule(point1, point2, radius), direction, length, layerMask, triggers, &hit);
}

std::vector<RaycastHit> Physics::CapsuleCastAll(Vector3 point1, Vector3 point2, float radius,
                                                Vector3 direction, float maxDistance, LayerMask layerMask,
                                                QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  CapsuleCastAll(point1, point2, radius, direction, hits, maxDistance, layerMask, triggers);
  return hits;
}

int Physics::CapsuleCastAll(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                            std::vector<RaycastHit>& hits, float maxDistance, LayerMask layerMask,
                            QueryTriggerInteraction triggers) {
  hits.clear();
  PhysicsWorld* p = ActiveWorld();
  float length = CastLength(maxDistance);
  // `hits` is already empty here, so it agrees with the returned 0.
  if (!p || length < 0) return 0;
  // The same choice as in CapsuleCast, so both forms treat a capsule shrunk to a point as a ray.
  if (!(radius > 0) && point1 == point2)
    p->RaycastAll(point1, direction, length, layerMask, triggers, hits);
  else
    p->SweepAll(Capsule(point1, point2, radius), direction, length, layerMask, triggers, hits);
  return static_cast<int>(hits.size());
}

// ---- overlaps

bool Physics::CheckSphere(Vector3 center, float radius, LayerMask layerMask,
                          QueryTriggerInteraction triggers) {
  PhysicsWorld* p = ActiveWorld();
  // A radius of zero or less tests the single point at the centre; unlike the casts, there is no
  // ray to fall back on.
  return p && p->Check(geometry::Core::Sphere(center, std::max(0.0f, radius)), layerMask, triggers);
}

bool Physics::CheckCapsule(Vector3 point1, Vector3 point2, float radius, LayerMask layerMask,
                           QueryTriggerInteraction triggers) {
  PhysicsWorld* p = ActiveWorld();
  return p && p->Check(Capsule(point1, point2, radius), layerMask, triggers);
}

bool Physics::CheckBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, LayerMask layerMask,
                       QueryTriggerInteraction triggers) {
  PhysicsWorld* p = ActiveWorld();
  // Core::Box takes the orientation before the extents, the reverse of this function's order. The
  // extents are halves: (1, 1, 1) describes a cube with sides of 2.
  return p && p->Check(geometry::Core::Box(center, orientation, halfExtents), layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, LayerMask layerMask,
                                              QueryTriggerInteraction triggers) {
  std::vector<Collider*> out;
  OverlapSphere(center, radius, out, layerMask, triggers);
  return out;
}

int Physics::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results, LayerMask layerMask,
                           QueryTriggerInteraction triggers) {
  // Done before looking for the world, so without a physics subsystem the caller gets an empty
  // list and 0.
  results.clear();
  if (PhysicsWorld* p = ActiveWorld())
    p->Overlap(geometry::Core::Sphere(center, std::max(0.0f, radius)), layerMask, triggers, results);
  return static_cast<int>(results.size());
}

std::vector<Collider*> Physics::OverlapCapsule(Vector3 point1, Vector3 point2, float radius,
                                               LayerMask layerMask, QueryTriggerInteraction triggers) {
  std::vector<Collider*> out;
  // Capsule limits the radius here, so a negative one overlaps as the bare segment between the
  // points.
  if (PhysicsWorld* p = ActiveWorld()) p->Overlap(Capsule(point1, point2, radius), layerMask, triggers, out);
  return out;
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                           LayerMask layerMask, QueryTriggerInteraction triggers) {
  std::vector<Collider*> out;
  if (PhysicsWorld* p = ActiveWorld())
    p->Overlap(geometry::Core::Box(center, orientation, halfExtents), layerMask, triggers, out);
  return out;
}

}  // namespace spire
