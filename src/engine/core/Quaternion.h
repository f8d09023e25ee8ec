#pragma once
// Rotations. Euler angles are degrees, applied roll (z), then pitch (x), then yaw (y).
// Rotating (0, 0, 1) by yaw +90 gives (1, 0, 0).

#include "engine/core/Vector.h"

#include <cmath>

namespace spire {

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
  static Quaternion Euler(float pitchX, float yawY, float rollZ);
  static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  // Rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  static Quaternion Inverse(Quaternion q);
  static Quaternion Normalize(Quaternion q);
  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static float Angle(Quaternion a, Quaternion b);               // degrees between two rotations, 0..180
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);  // normalised, t clamped
  static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);  // t clamped
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

  Vector3 EulerAngles() const;  // each component in 0..360
  Quaternion Normalized() const { return Normalize(*this); }
  Quaternion operator*(Quaternion o) const;
  Vector3 operator*(Vector3 v) const;
  bool operator==(const Quaternion& o) const { return Dot(*this, o) > 1.0f - 1e-6f; }
};

// Inline: called for every rotation set on a transform and every pose; out of line, the value
// went through memory on the way in and out.
inline Quaternion Quaternion::Normalize(Quaternion q) {
  float n = std::sqrt(Dot(q, q));
  if (n < 1e-12f) return Identity();
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

inline Quaternion Quaternion::operator*(Quaternion o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

}  // namespace spire
