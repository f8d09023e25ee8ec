/*
 * Holds a collider's settings and keeps its registration in step with them: OnEnable adds it to
 * the PhysicsWorld, OnDisable and the destructor remove it, and shape changes in between trigger a
 * rebuild. While world_ is null, setters only store their value. The geometric queries here build
 * the shape afresh from the transform, so they work without registration and do not use the last
 * synced shape.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

#include "engine/core/Reflection.h"

#include <btBulletDynamicsCommon.h>

namespace spire {
namespace {
std::uint64_t gNextSerial = 1;
}  // namespace

Collider::Collider() : serial_(gNextSerial++) {}

// Covers a collider destroyed while still registered, which would leave the world with a dangling
// pointer.
Collider::~Collider() {
  if (world_) world_->RemoveCollider(this);
}

void Collider::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  if (world_) world_->RebuildCollider(this);
}

void Collider::SetCenter(Vector3 center) {
  if (center_ == center) return;
  center_ = center;
  ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
  if (world_) world_->SyncTransforms();
  return body_;
}

// Needs no rebuild, because the contact callback looks the material up each time it runs.
void Collider::SetSharedMaterial(std::shared_ptr<PhysicMaterial> material) {
  material_ = std::move(material);
}

void Collider::ShapeChanged() {
  if (world_) world_->RebuildCollider(this);
}

// The centre goes through the full transform, so scale and rotation move it too, while the size is
// scaled inside MakeCore.
geometry::Core Collider::WorldShape() const {
  const Transform* t = transform();
  return MakeCore(t->TransformPoint(center_), t->Rotation(), t->LossyScale());
}

Bounds Collider::GetBounds() const {
  geometry::DVec3 lo, hi;
  geometry::Aabb(WorldShape(), lo, hi);
  Bounds b;
  b.SetMinMax(lo.ToFloat(), hi.ToFloat());
  return b;
}

Vector3 Collider::ClosestPoint(Vector3 point) const {
  return geometry::ClosestPointOnShape(WorldShape(), geometry::DVec3(point)).ToFloat();
}

bool Collider::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance) const {
  float length = direction.Magnitude();
  // The negated comparisons also reject NaN, which a plain `length <= 0` would let through.
  if (!(length > 0) || !(maxDistance >= 0)) return false;
  geometry::CastHit h;
  // Dividing by the length keeps distances in world units: direction (0, 0, 2) with maxDistance 5
  // reaches 5 units, not 10. On a miss, hit is left unchanged.
  if (!geometry::Ray(geometry::DVec3(origin), geometry::DVec3(direction / length), maxDistance, WorldShape(),
                     h))
    return false;
  hit.point = h.point.ToFloat();
  hit.normal = h.normal.ToFloat();
  hit.distance = static_cast<float>(h.distance);
  hit.collider = const_cast<Collider*>(this);
  hit.transform = transform();
  return true;
}

void Collider::VisitFields(FieldVisitor& visitor) {
  Component::VisitFields(visitor);
  visitor.Field("isTrigger", isTrigger_);
  visitor.Field("center", center_);
  visitor.Field("material", material_);
}

// Does nothing in a world without a PhysicsWorld subsystem, so such colliders simply stay
// unregistered.
void Collider::OnEnable() {
  if (gameObject()->IsTemplate()) return;
  if (auto* physics = GetWorld()->GetSubsystem<PhysicsWorld>()) physics->AddCollider(this);
}

// world_ is null if OnEnable skipped the registration, as it does for templates.
void Collider::OnDisable() {
  if (world_) world_->RemoveCollider(this);
}

}  // namespace spire
