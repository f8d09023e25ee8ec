#pragma once
// The physics subsystem of a world: Bullet's world with every enabled collider and body of the
// scene, kept in step with their transforms, stepped once per physics step, with the trigger
// and collision contacts of each step delivered to the components of both objects after it.
//
// Frame hooks: BeginFrame shows bodies at their physics pose again; Simulate syncs moved
// transforms, steps, writes dynamic bodies back to their transforms and delivers contacts;
// Animate shows interpolated bodies between steps; EndFrame rebuilds the broadphase tree once
// after a burst of new colliders (a tower being built). Queries go through Physics (static).

#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Subsystem.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsEnums.h"
#include "engine/physics/ShapeGeometry.h"

#include <memory>
#include <unordered_map>
#include <vector>

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionObject;
class btConstraintSolver;
class btDbvtBroadphase;
class btDiscreteDynamicsWorld;

namespace spire {

class Collider;
class Rigidbody;
class Transform;
struct RaycastHit;

namespace bullet {
class Dispatcher;
class PairFilter;
}  // namespace bullet

class PhysicsWorld final : public Subsystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  void BeginFrame(World& world) override;
  void Simulate(World& world, float step) override;
  void Animate(World& world) override;
  void EndFrame(World& world) override;
  void OnComponentDestroyed(Component* component) override;

  // ---- queries (Physics forwards here). Directions are unit vectors, distances world units.
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
               QueryTriggerInteraction triggers, RaycastHit* hit);
  void RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                  QueryTriggerInteraction triggers, std::vector<RaycastHit>& hits);
  // Sweeps of a sphere or capsule (a segment shape).
  bool Sweep(const geometry::Core& shape, Vector3 direction, float maxDistance, LayerMask mask,
             QueryTriggerInteraction triggers, RaycastHit* hit);
  void SweepAll(const geometry::Core& shape, Vector3 direction, float maxDistance, LayerMask mask,
                QueryTriggerInteraction triggers, std::vector<RaycastHit>& hits);
  bool Check(const geometry::Core& shape, LayerMask mask, QueryTriggerInteraction triggers);
  void Overlap(const geometry::Core& shape, LayerMask mask, QueryTriggerInteraction triggers,
               std::vector<Collider*>& colliders);

  // Moves Bullet's objects to every transform that changed; queries and steps call it first.
  void SyncTransforms();
  // Rebuilds the broadphase trees for the current colliders (done by EndFrame after bursts).
  void OptimizeBroadphase();

  int ColliderCount() const { return colliderCount_; }
  int BodyCount() const { return static_cast<int>(bodies_.size()); }
  // Bullet's own world, for benchmarks that compare against it.
  btDiscreteDynamicsWorld* BulletWorld() const { return dynamics_.get(); }

  // ---- used by Collider and Rigidbody
  void AddCollider(Collider* collider);
  void RemoveCollider(Collider* collider);
  void RebuildCollider(Collider* collider);  // shape, centre or trigger flag changed
  void AddBody(Rigidbody* body);
  void RemoveBody(Rigidbody* body);
  void RebuildBody(Rigidbody* body);  // kinematic flag changed
  const btCollisionObject* ObjectOf(const Collider* collider) const;

 private:
  struct Tracked {
    std::vector<Collider*> colliders;
    Rigidbody* body = nullptr;
  };

  void Bind(World& world);
  void Track(Transform* transform, Collider* collider, Rigidbody* body);
  void Untrack(Transform* transform, Collider* collider, Rigidbody* body);
  Rigidbody* FindBody(const Collider* collider) const;
  void Attach(Collider* collider, Rigidbody* body);
  void Detach(Collider* collider);
  void UpdateCollider(Collider* collider);
  void UpdateColliderPose(Collider* collider);
  void UpdateChildPose(Collider* collider);
  void TeleportBody(Rigidbody* body);
  void ReinsertBody(Rigidbody* body);
  void RefreshMass(Rigidbody* body);
  void ProcessChanged();
  void WriteBackBodies();
  void SampleInterpolation();
  void ShowInterpolated();
  void RestorePhysicsPoses();
  void CollectContacts();
  void ApplyGravity();

  World* world_ = nullptr;
  std::unique_ptr<btCollisionConfiguration> configuration_;
  std::unique_ptr<bullet::Dispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<bullet::PairFilter> filter_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;

  std::unordered_map<Transform*, Tracked> tracked_;
  std::vector<Rigidbody*> bodies_;
  std::vector<Ref<Transform>> changed_;
  std::vector<Rigidbody*> written_;  // scratch of the pose write-backs
  ContactTracker contacts_;
  Vector3 appliedGravity_;
  int colliderCount_ = 0;
  int addedSinceOptimize_ = 0;
  int reinsertionsLeft_ = 0;  // of the broadphase rebuild spread over frames
  int addedThisFrame_ = 0;
};

}  // namespace spire
