#pragma once
// The result of a ray, sphere or capsule cast.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace spire {

struct RaycastHit {
  // Contact point on the collider's surface, world space. (0, 0, 0) for a sweep that started
  // inside the collider.
  Vector3 point;
  // Unit surface normal at the point, pointing out of the collider; the reverse of the cast
  // direction for a sweep that started inside.
  Vector3 normal;
  // How far the ray or shape travelled along the (unit) direction before the contact; 0 when
  // the sweep started inside.
  float distance = 0;
  Ref<Collider> collider;    // the collider hit; none for an empty record
  Ref<Transform> transform;  // that collider's transform

  Rigidbody* rigidbody() const { return collider ? collider->AttachedRigidbody() : nullptr; }
};

}  // namespace spire
