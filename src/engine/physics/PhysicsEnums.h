#pragma once
// Small enumerations of the physics layer. All are 32-bit so that templates can set them.

namespace spire {

// How a query treats trigger colliders.
enum class QueryTriggerInteraction : int {
  UseGlobal = 0,  // Physics::QueriesHitTriggers() decides (on by default)
  Ignore = 1,     // triggers are never reported
  Collide = 2,    // triggers are reported
};

// How Rigidbody::AddForce reads its vector.
enum class ForceMode : int {
  Force = 0,           // newtons, applied over the next step (uses the mass)
  Impulse = 1,         // newton-seconds, applied at once (uses the mass)
  VelocityChange = 2,  // metres per second, applied at once (ignores the mass)
  Acceleration = 5,    // metres per second², applied over the next step (ignores the mass)
};

// Axes a body may not move or turn along (world axes); flags, combined with |.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// How a body's transform is shown between physics steps.
enum class RigidbodyInterpolation : int {
  None = 0,         // the transform shows the pose of the last step
  Interpolate = 1,  // blends the poses of the last two steps (one step behind, smooth)
  Extrapolate = 2,  // predicts from the last pose and the velocity
};

enum class CollisionDetectionMode : int {
  Discrete = 0,
  Continuous = 1,  // swept tests stop fast bodies from passing through thin colliders
};

// How the friction or bounciness of two materials is combined. When the two materials ask for
// different rules, the later one in this order wins: Average, Minimum, Multiply, Maximum.
enum class PhysicMaterialCombine : int {
  Average = 0,
  Multiply = 1,
  Minimum = 2,
  Maximum = 3,
};

}  // namespace spire
