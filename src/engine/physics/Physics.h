#pragma once
// Physics queries and settings. Queries act on the current world's physics subsystem and see
// every transform change made so far (colliders are synced first). Without a physics subsystem
// they find nothing.
//
// Query rules, shared by every cast:
// - Directions need not be unit length (a zero direction finds nothing); distances are world
//   units along the normalised direction; negative or NaN distances find nothing.
// - A ray that starts inside a collider does not hit it. A sphere or capsule sweep that starts
//   overlapping a collider reports it with distance 0, point (0, 0, 0) and normal = −direction;
//   a sweep that only touches a collider at the start hits it at distance 0 (with the real point
//   and normal) when it moves into it, and misses it otherwise.
// - Results are exact for boxes (any rotation), spheres and capsules; Bullet's collision margins
//   never shift them. The "All" forms report one hit per collider, in ascending distance (ties in
//   creation order of the colliders); single forms report the nearest.
// - `layerMask` selects the layers of the colliders' objects; `triggers` says whether trigger
//   colliders count (UseGlobal follows QueriesHitTriggers(), on by default).
// - Colliders of one body are reported one by one (hit.collider is the collider hit).

#include "engine/core/Layers.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Reflection.h"
#include "engine/physics/PhysicsEnums.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace spire {

class Collider;
class PhysicsWorld;

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
  static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << Layer::kIgnoreRaycast);
  // Casts longer than this are cut to it (world units).
  static constexpr float kMaxCastDistance = 100000.0f;

  // ---- settings, shared by every world
  static Vector3 Gravity();  // m/s², default (0, −9.81, 0)
  static void SetGravity(Vector3 gravity);
  static bool QueriesHitTriggers();  // default true
  static void SetQueriesHitTriggers(bool hit);
  // The layer collision matrix: whether colliders on two layers collide and report contacts
  // (triggers included). Every pair collides by default.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  static bool LayersCollide(int layer1, int layer2) { return !GetIgnoreLayerCollision(layer1, layer2); }
  static std::uint32_t LayerCollisionMask(int layer);  // layers that collide with `layer`
  static void ResetSettings();                         // the defaults above

  // ---- rays
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                      LayerMask layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                      LayerMask layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit,
                       LayerMask layerMask = kDefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(
      Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
      LayerMask layerMask = kDefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Same, into `hits` (its storage is reused); returns the number of hits.
  static int RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& hits,
                        float maxDistance = kInfinity, LayerMask layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // ---- sweeps. A sphere of `radius` (0 or less: a ray) centred at `origin`; a capsule around
  // the segment point1–point2 (the centres of its end spheres).
  static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                         float maxDistance = kInfinity, LayerMask layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> SphereCastAll(
      Vector3 origin, float radius, Vector3 direction, float maxDistance = kInfinity,
      LayerMask layerMask = kDefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static int SphereCastAll(Vector3 origin, float radius, Vector3 direction, std::vector<RaycastHit>& hits,
                           float maxDistance = kInfinity, LayerMask layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction, RaycastHit& hit,
                          float maxDistance = kInfinity, LayerMask layerMask = kDefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> CapsuleCastAll(
      Vector3 point1, Vector3 point2, float radius, Vector3 direction, float maxDistance = kInfinity,
      LayerMask layerMask = kDefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static int CapsuleCastAll(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                            std::vector<RaycastHit>& hits, float maxDistance = kInfinity,
                            LayerMask layerMask = kDefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // ---- overlaps (touching counts)
  static bool CheckSphere(Vector3 center, float radius, LayerMask layerMask = kDefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool CheckCapsule(Vector3 point1, Vector3 point2, float radius,
                           LayerMask layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool CheckBox(Vector3 center, Vector3 halfExtents, Quaternion orientation = Quaternion::Identity(),
                       LayerMask layerMask = kDefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Colliders overlapping the shape, in creation order.
  static std::vector<Collider*> OverlapSphere(
      Vector3 center, float radius, LayerMask layerMask = kAllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static int OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results,
                           LayerMask layerMask = kAllLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapCapsule(
      Vector3 point1, Vector3 point2, float radius, LayerMask layerMask = kAllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapBox(
      Vector3 center, Vector3 halfExtents, Quaternion orientation = Quaternion::Identity(),
      LayerMask layerMask = kAllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Brings the physics world in line with every moved transform (queries and steps do it anyway).
  static void SyncTransforms();
  // The current world's physics subsystem, or null.
  static PhysicsWorld* ActiveWorld();

 private:
  friend class PhysicsWorld;
  static void ForgetActiveWorld();
};

}  // namespace spire
