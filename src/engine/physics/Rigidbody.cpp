/*
 * Keeps a body's settings and velocities in plain fields and mirrors them into a Bullet body while
 * one exists. Setters for mass, drag, gravity, constraints and collision mode store the value and
 * then call PushSettings, which derives Bullet's state from the fields again, so values set before
 * the body exists are not lost. Velocities live in Bullet while the body is dynamic and in the
 * fields otherwise. Poses are written through the transform and read back after the world has
 * synced transforms. Enabling adds the body to the PhysicsWorld; disabling or destroying it takes
 * it out.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace spire {
namespace {

// Bullet damps by (1 − d)^dt per step; our drag slows by 1 / (1 + drag · dt) per step.
btScalar Damping(float drag, float step) {
  // Negated tests send NaN, zero and negative values alike to no damping, and keep 1 / step
  // finite.
  if (!(drag > 0) || !(step > 0)) return 0;
  double perStep = 1.0 / (1.0 + static_cast<double>(drag) * step);
  // Solves (1 − d)^step = 1 / (1 + drag · step) for d. With drag 1 and step 0.02 a step keeps 1 /
  // 1.02 ≈ 0.980 of the speed; raised to the power 50 that is about 0.37, so d ≈ 0.63.
  return static_cast<btScalar>(std::clamp(1.0 - std::pow(perStep, 1.0 / step), 0.0, 1.0));
}

}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  // Runs before the members are destroyed, so the world lets go of the body while its Bullet
  // objects still exist.
  if (world_) world_->RemoveBody(this);
}

// Zeroes the components along frozen axes. It relies on the X, Y and Z flags of each group being
// consecutive bits, so that shifting the X flag by 1 and 2 reaches Y and Z.
Vector3 Rigidbody::Masked(Vector3 v, bool angular) const {
  int base = angular ? static_cast<int>(RigidbodyConstraints::FreezeRotationX)
                     : static_cast<int>(RigidbodyConstraints::FreezePositionX);
  int c = static_cast<int>(constraints_);
  if (c & base) v.x = 0;
  if (c & (base << 1)) v.y = 0;
  if (c & (base << 2)) v.z = 0;
  return v;
}

Vector3 Rigidbody::Velocity() const {
  if (body_ && !isKinematic_) return bullet::FromBt(body_->getLinearVelocity());
  return velocity_;
}

void Rigidbody::SetVelocity(Vector3 velocity) {
  // The field keeps the unmasked value, while Bullet gets only the part along free axes.
  velocity_ = velocity;
  if (body_ && !isKinematic_) {
    body_->setLinearVelocity(bullet::ToBt(Masked(velocity, false)));
    body_->activate(true);
  }
}

Vector3 Rigidbody::AngularVelocity() const {
  if (body_ && !isKinematic_) return bullet::FromBt(body_->getAngularVelocity());
  return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
  angularVelocity_ = velocity;
  if (body_ && !isKinematic_) {
    body_->setAngularVelocity(bullet::ToBt(Masked(velocity, true)));
    body_->activate(true);
  }
}

void Rigidbody::SetUseGravity(bool use) {
  if (useGravity_ == use) return;
  useGravity_ = use;
  PushSettings();
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  if (body_ && kinematic) {
    // Must happen before the flag changes, because Velocity() and AngularVelocity() read Bullet
    // only while the body is not kinematic. The rebuild then starts from the saved values.
    velocity_ = Velocity();
    angularVelocity_ = AngularVelocity();
  }
  isKinematic_ = kinematic;
  if (world_) world_->RebuildBody(this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  PushSettings();
  if (body_ && !isKinematic_) {
    // Bullet's factors only scale later forces and impulses, so speed already present along a
    // newly frozen axis has to be removed here or the body would keep drifting.
    body_->setLinearVelocity(bullet::ToBt(Masked(bullet::FromBt(body_->getLinearVelocity()), false)));
    body_->setAngularVelocity(bullet::ToBt(Masked(bullet::FromBt(body_->getAngularVelocity()), true)));
  }
}

void Rigidbody::SetInterpolation(RigidbodyInterpolation interpolation) {
  interpolation_ = interpolation;
  // Both interpolation poses restart from the synced pose, so no blend can begin at an outdated
  // one.
  previousPosition_ = currentPosition_ = syncedPosition_;
  previousRotation_ = currentRotation_ = syncedRotation_;
}

void Rigidbody::SetCollisionDetection(CollisionDetectionMode mode) {
  collisionDetection_ = mode;
  PushSettings();
}

void Rigidbody::SetMass(float mass) {
  // Bullet treats mass 0 as immovable, so a dynamic body needs a positive floor; SetMass(0) stores
  // 1e-7.
  mass_ = std::max(mass, 1e-7f);
  PushSettings();
}

void Rigidbody::SetDrag(float drag) {
  drag_ = std::max(0.0f, drag);
  PushSettings();
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(0.0f, drag);
  PushSettings();
}

Vector3 Rigidbody::Position() const {
  // Without a Bullet body there is no synced pose, so the transform is the only source.
  if (!body_) return transform()->Position();
  world_->SyncTransforms();  // a transform moved since counts
  return syncedPosition_;
}

Quaternion Rigidbody::Rotation() const {
  if (!body_) return transform()->Rotation();
  world_->SyncTransforms();
  return syncedRotation_;
}

void Rigidbody::MovePosition(Vector3 position) { transform()->SetPosition(position); }
void Rigidbody::MoveRotation(Quaternion rotation) { transform()->SetRotation(rotation); }

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  // The force is dropped, not kept for later, when the body is kinematic or outside the world.
  if (!body_ || isKinematic_) return;
  switch (mode) {
    case ForceMode::Force:
      body_->applyCentralForce(bullet::ToBt(force));
      break;
    case ForceMode::Acceleration:
      // Bullet divides force by mass, so multiplying first cancels it: acceleration 3 on mass 2 is
      // applied as force 6.
      body_->applyCentralForce(bullet::ToBt(force * mass_));
      break;
    case ForceMode::Impulse:
      body_->applyCentralImpulse(bullet::ToBt(force));
      break;
    case ForceMode::VelocityChange:
      // Setting the velocity directly bypasses Bullet's linear factor, so frozen axes have to be
      // masked by hand.
      body_->setLinearVelocity(body_->getLinearVelocity() + bullet::ToBt(Masked(force, false)));
      break;
  }
  body_->activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (!body_ || isKinematic_) return;
  switch (mode) {
    case ForceMode::Force:
      body_->applyTorque(bullet::ToBt(torque));
      break;
    case ForceMode::Impulse:
      body_->applyTorqueImpulse(bullet::ToBt(torque));
      break;
    case ForceMode::Acceleration:
      // Turns the acceleration into one fixed step's change of velocity, which avoids going
      // through the inertia tensor: 10 rad/s² at a step of 0.02 adds 0.2 rad/s at once.
      body_->setAngularVelocity(body_->getAngularVelocity() +
                                bullet::ToBt(Masked(torque * Time::FixedDeltaTime(), true)));
      break;
    case ForceMode::VelocityChange:
      body_->setAngularVelocity(body_->getAngularVelocity() + bullet::ToBt(Masked(torque, true)));
      break;
  }
  body_->activate(true);
}

// Can be called repeatedly, since each value is rebuilt from the fields. The mass goes in first
// because the flags and the inertia update below depend on it.
void Rigidbody::PushSettings() {
  if (!body_) return;
  btRigidBody* rb = body_.get();
  if (isKinematic_) {
    rb->setMassProps(0, btVector3(0, 0, 0));
  } else {
    btVector3 inertia(0, 0, 0);
    // An empty compound has no extent to derive inertia from; the zero vector left in place makes
    // Bullet ignore torque.
    if (compound_->getNumChildShapes() > 0) compound_->calculateLocalInertia(mass_, inertia);
    rb->setMassProps(mass_, inertia);
  }
  // setMassProps marks zero-mass bodies static; a kinematic body must stay movable.
  int flags = rb->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  flags &= ~btCollisionObject::CF_STATIC_OBJECT;
  if (isKinematic_)
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  else
    flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
  rb->setCollisionFlags(flags);

  // Factor 0 blocks an axis and factor 1 leaves it free.
  auto on = [this](RigidbodyConstraints c) {
    return HasConstraint(constraints_, c) ? btScalar(0) : btScalar(1);
  };
  rb->setLinearFactor(btVector3(on(RigidbodyConstraints::FreezePositionX),
                                on(RigidbodyConstraints::FreezePositionY),
                                on(RigidbodyConstraints::FreezePositionZ)));
  rb->setAngularFactor(btVector3(on(RigidbodyConstraints::FreezeRotationX),
                                 on(RigidbodyConstraints::FreezeRotationY),
                                 on(RigidbodyConstraints::FreezeRotationZ)));
  // Recomputes the world-space tensor from the local inertia set above; without it the old one
  // would stay in use for now.
  rb->updateInertiaTensor();

  // Without this flag Bullet's world would write its own gravity into the body when the body is
  // added or the world's gravity changes.
  int bodyFlags = rb->getFlags();
  if (useGravity_)
    bodyFlags &= ~BT_DISABLE_WORLD_GRAVITY;
  else
    bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
  rb->setFlags(bodyFlags);
  rb->setGravity(useGravity_ && !isKinematic_ ? bullet::ToBt(Physics::Gravity()) : btVector3(0, 0, 0));

  float step = Time::FixedDeltaTime();
  // The converted damping holds for this step length only, so a different fixed step needs another
  // push.
  rb->setDamping(Damping(drag_, step), Damping(angularDrag_, step));

  // Swept tests for fast bodies: a sphere a little smaller than the thinnest solid collider.
  btScalar thinnest = 0;
  if (collisionDetection_ == CollisionDetectionMode::Continuous) {
    for (const Collider* c : solids_) {
      const geometry::Core& core = c->SyncedShape();
      double size = core.kind == geometry::Core::Kind::Box ? std::min({core.half.x, core.half.y, core.half.z})
                                                           : core.radius;
      if (size > 0 && (thinnest == 0 || size < thinnest)) thinnest = static_cast<btScalar>(size);
    }
  }
  // A box with half sizes (0.5, 0.1, 0.5) gives a threshold of 0.05 and a sphere of radius 0.09.
  // If `thinnest` stayed 0, the zero threshold turns the swept test off.
  rb->setCcdMotionThreshold(thinnest * 0.5f);
  rb->setCcdSweptSphereRadius(thinnest * 0.9f);
  // Keeps Bullet from putting the body to sleep.
  rb->forceActivationState(DISABLE_DEACTIVATION);
}

void Rigidbody::VisitFields(FieldVisitor& visitor) {
  Component::VisitFields(visitor);
  visitor.Field("mass", mass_);
  visitor.Field("drag", drag_);
  visitor.Field("angularDrag", angularDrag_);
  visitor.Field("useGravity", useGravity_);
  visitor.Field("isKinematic", isKinematic_);
  visitor.Field("interpolation", interpolation_);
  visitor.Field("constraints", constraints_);
  visitor.Field("collisionDetection", collisionDetection_);
}

void Rigidbody::OnEnable() {
  if (gameObject()->IsTemplate()) return;
  // In a world without a PhysicsWorld the component stays bodiless, and the methods above fall
  // back to the fields and the transform.
  if (auto* physics = GetWorld()->GetSubsystem<PhysicsWorld>()) physics->AddBody(this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->RemoveBody(this);
}

}  // namespace spire
