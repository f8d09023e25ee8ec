#pragma once
// What a collision callback (OnCollisionEnter/Exit) learns about the other side.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

#include <vector>

namespace spire {

class Rigidbody;

struct ContactPoint {
  Vector3 point;         // world, midway between the two surfaces
  Vector3 normal;        // unit, from the other collider towards this one
  float separation = 0;  // distance between the surfaces; negative when they overlap
  Ref<Collider> thisCollider;
  Ref<Collider> otherCollider;
};

struct Collision {
  Ref<Collider> collider;              // the other collider
  Ref<Rigidbody> rigidbody;            // the body the other collider is attached to, if any
  Ref<GameObject> gameObject;          // the other collider's object
  Ref<Transform> transform;            // and its transform
  Vector3 relativeVelocity;            // other side's velocity minus this side's, going into the step, m/s
  Vector3 impulse;                     // total impulse of this step's contact on this side, N·s
  std::vector<ContactPoint> contacts;  // empty on exit

  int ContactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace spire
