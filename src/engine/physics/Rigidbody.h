#pragma once
// A rigid body: makes its object move under gravity, forces and contacts (dynamic), or lets code
// move it while it still pushes dynamic bodies and reports triggers (kinematic). The colliders
// on its object, and on children without a nearer body, are attached to it.
//
// A dynamic body writes its pose to the transform after every physics step; setting the
// transform moves the body (a teleport; velocity is kept). A kinematic body is moved by setting
// its transform (or MovePosition/MoveRotation); moves made during physics ticks count as its
// motion, so it pushes dynamic bodies and interpolates smoothly.

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/PhysicsEnums.h"

#include <memory>
#include <vector>

class btCompoundShape;
class btRigidBody;

namespace spire {

class Collider;
class PhysicsWorld;

class Rigidbody final : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  // Linear velocity, m/s in world space. A kinematic body keeps the value set (it does not move
  // by it); a dynamic one starts from it when it stops being kinematic.
  Vector3 Velocity() const;
  void SetVelocity(Vector3 velocity);
  Vector3 AngularVelocity() const;  // radians per second, world axes
  void SetAngularVelocity(Vector3 velocity);

  bool UseGravity() const { return useGravity_; }  // default true
  void SetUseGravity(bool use);
  bool IsKinematic() const { return isKinematic_; }  // default false
  void SetKinematic(bool kinematic);
  RigidbodyConstraints Constraints() const { return constraints_; }  // frozen world axes
  void SetConstraints(RigidbodyConstraints constraints);
  RigidbodyInterpolation Interpolation() const { return interpolation_; }
  void SetInterpolation(RigidbodyInterpolation interpolation);
  CollisionDetectionMode CollisionDetection() const { return collisionDetection_; }
  void SetCollisionDetection(CollisionDetectionMode mode);
  float Mass() const { return mass_; }  // kilograms, > 0, default 1
  void SetMass(float mass);
  float Drag() const { return drag_; }  // linear damping per second, >= 0, default 0
  void SetDrag(float drag);
  float AngularDrag() const { return angularDrag_; }  // default 0.05
  void SetAngularDrag(float drag);

  // Pose of the last physics step, or of the last move of the transform (between steps the
  // transform of an interpolated body shows a blended pose instead).
  Vector3 Position() const;
  Quaternion Rotation() const;
  // Moves the body's transform; for kinematic bodies inside physics ticks this is their motion.
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);

  // Forces act on dynamic bodies only; Force and Acceleration last for the next step.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

  // Colliders moving with this body (solid ones and triggers), while it is in the physics world.
  const std::vector<Collider*>& AttachedColliders() const { return attached_; }
  // The solid ones among them, in the order of Bullet's compound shape.
  const std::vector<Collider*>& SolidColliders() const { return solids_; }

  void VisitFields(FieldVisitor& visitor) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;

  void PushSettings();  // flags, mass, factors, gravity, damping and swept tests into Bullet
  Vector3 Masked(Vector3 v, bool angular) const;

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  CollisionDetectionMode collisionDetection_ = CollisionDetectionMode::Discrete;
  Vector3 velocity_;  // authoritative while kinematic or outside the world
  Vector3 angularVelocity_;
  Vector3 preStepVelocity_;  // velocity going into the last step (contacts report it)

  // ---- physics world bookkeeping
  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btRigidBody> body_;
  std::vector<Collider*> solids_;    // compound children, in compound order
  std::vector<Collider*> attached_;  // solid colliders and triggers
  Vector3 syncedPosition_;           // pose last given to or taken from Bullet
  Quaternion syncedRotation_;
  Vector3 previousPosition_, currentPosition_;  // poses of the last two steps, for interpolation
  Quaternion previousRotation_, currentRotation_;
  bool showingBlend_ = false;  // the transform shows a blended pose, not the step's pose
  bool ownWrite_ = false;      // the pending transform change is the physics layer's own
};

}  // namespace spire
