/*
 * Implements the vector, color, quaternion and matrix arithmetic that is too long for the headers.
 * Angles are degrees at the interface and radians inside. Products apply right to left, and
 * matrices are stored column by column, with translation in elements 12 to 14. Many functions
 * answer degenerate input, such as a zero-length vector, with a neutral value, and others here
 * build on that: the quaternion builders detect a bad axis by the zero vector that Normalized
 * returns.
 */
#include "engine/core/Mathf.h"
#include "engine/core/Matrix4x4.h"

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstdio>
#include <cstring>

namespace spire {

// ---- Vector helpers

Vector2 Vector2::Normalized() const {
  float mag = Magnitude();
  return mag > 1e-5f ? *this / mag : Vector2();
}

Vector3 Vector3::Normalized() const {
  float mag = Magnitude();
  // Lengths up to 1e-5 give the zero vector, which AngleAxis and LookRotation test for.
  return mag > 1e-5f ? *this / mag : Vector3();
}

Vector3 Vector3::LerpClamped(Vector3 a, Vector3 b, float t) { return Lerp(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  Vector3 d = target - current;
  float dist = d.Magnitude();
  // The zero test matters for a negative step, which moves away from the target: without it, equal
  // points would divide 0 by 0.
  if (dist <= maxDistanceDelta || dist == 0.0f) return target;
  return current + d / dist * maxDistanceDelta;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
  float sqr = Dot(onNormal, onNormal);
  if (sqr < Mathf::kEpsilon) return Zero();
  return onNormal * (Dot(v, onNormal) / sqr);
}

// The normal need not be unit length, as Project divides by its squared length. For a near-zero
// normal, v comes back unchanged.
Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
  float sqr = v.SqrMagnitude();
  if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
  return v;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
  float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos gives NaN.
  float c = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(c) * Mathf::kRad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  float angle = Angle(from, to);
  // The sign tells which side of the axis the turn lies on: X to Y is +90 about Z and -90 about
  // -Z.
  return Dot(axis, Cross(from, to)) < 0 ? -angle : angle;
}

Vector3 Vector3::Min(Vector3 a, Vector3 b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
Vector3 Vector3::Max(Vector3 a, Vector3 b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

// A critically damped spring, stepped once per call. The caller keeps velocity between calls and
// passes it back unchanged, since it carries the motion's state.
Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Approximates exp(-x) cheaply: for x = 1 it is 1 / 2.715 = 0.3683, against 0.3679.
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vector3 change = current - target;
  Vector3 original = target;
  // Limiting the distance to cover is what limits the speed. The working target moves to match, so
  // the real one is kept in original for the overshoot test.
  change = ClampMagnitude(change, maxSpeed * smoothTime);
  target = current - change;
  Vector3 temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * e;
  Vector3 output = target + (change + temp) * e;
  // Never overshoot the target.
  if (Dot(original - current, output - original) > 0) {
    output = original;
    velocity = (output - original) / deltaTime;
  }
  return output;
}

// Takes six or eight hex digits after '#'; the fourth value stays 255 when absent. "#FF8000" gives
// 1, 0.502, 0, 1. On failure out is untouched.
bool Color::FromHex(const char* text, Color& out) {
  if (!text || text[0] != '#') return false;
  size_t len = std::strlen(text + 1);
  if (len != 6 && len != 8) return false;
  unsigned v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < len / 2; ++i) {
    if (std::sscanf(text + 1 + i * 2, "%2x", &v[i]) != 1) return false;
  }
  out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
  return true;
}

namespace Mathf {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float original = target;
  float maxChange = maxSpeed * smoothTime;
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  float output = target + (change + temp) * e;
  if ((original - current > 0.0f) == (output > original)) {
    output = original;
    velocity = (output - original) / deltaTime;
  }
  return output;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
  // Moves the target next to current: at 350 with a difference of 20 it becomes 370, so the value
  // passes through 360 instead of running back. The result is not wrapped.
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace Mathf

// ---- Quaternion

Quaternion Quaternion::Euler(float pitchX, float yawY, float rollZ) {
  auto axis = [](float deg, float ax, float ay, float az) {
    float h = deg * Mathf::kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return Quaternion(ax * s, ay * s, az * s, std::cos(h));
  };
  // Roll first, then pitch, then yaw: q = yaw * pitch * roll.
  return axis(yawY, 0, 1, 0) * axis(pitchX, 1, 0, 0) * axis(rollZ, 0, 0, 1);
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.Normalized();
  if (n.SqrMagnitude() == 0.0f) return Identity();
  // Quaternions store the half angle: 90 degrees about Y is (0, 0.707, 0, 0.707).
  float h = degrees * Mathf::kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

namespace {

// Quaternion of an orthonormal basis given as columns.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 fwd) {
  float m00 = right.x, m01 = up.x, m02 = fwd.x;
  float m10 = right.y, m11 = up.y, m12 = fwd.y;
  float m20 = right.z, m21 = up.z, m22 = fwd.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // s is four times the component that the branch takes as largest, so the divisions stay well
  // conditioned. Near a half turn the trace approaches -1, and this first form would divide by
  // almost zero. For the identity, trace = 3, s = 4 and w = 1.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return Quaternion::Normalize(q);
}

}  // namespace

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0.0f) return Identity();
  Vector3 r = Vector3::Cross(up, f).Normalized();
  if (r.SqrMagnitude() == 0.0f) {
    // Forward parallel to up: any right vector perpendicular to forward will do.
    r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::Up() : Vector3::Right(), f).Normalized();
  }
  // Rebuilt from f and r, so the basis is orthonormal even if the given up was not perpendicular
  // to forward.
  Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.Normalized(), b = to.Normalized();
  float d = Vector3::Dot(a, b);
  if (d >= 1.0f - 1e-6f) return Identity();
  // Opposite directions have a zero cross product, which leaves no axis to use below; any axis
  // perpendicular to a gives the half turn. The second choice serves when a lies along X.
  if (d <= -1.0f + 1e-6f) {
    Vector3 axis = Vector3::Cross(Vector3::Right(), a);
    if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // The cross product and 1 + d are the half-angle quaternion scaled by one factor, so normalizing
  // replaces the trigonometry: X to Y gives (0, 0, 1, 1), 90 degrees about Z. A zero-length input
  // ends here as the identity.
  return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::Inverse(Quaternion q) {
  float n = Dot(q, q);
  if (n == 0.0f) return Identity();
  // Dividing by the squared length makes this right for quaternions that are not unit length too.
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped.
  float d = std::min(std::fabs(Dot(a, b)), 1.0f);
  // The cutoff makes angles below about 0.16 degrees read as 0, and RotateTowards then lands
  // exactly on its target.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::kRad2Deg;
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
  // Negating b keeps the rotation but takes the shorter way round.
  if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return Normalize(
      {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float d = Dot(a, b);
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Nearly equal rotations make sin(theta) approach zero, so the division below gives way to a
  // plain blend.
  if (d > 0.9995f) return LerpUnclamped(a, b, t);
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // Capped at 1 so a large step stops at the target: 90 degrees apart with a step of 30 gives t =
  // 1/3. A negative step turns away.
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Vector3 Quaternion::EulerAngles() const {
  // Rotation matrix entries of q = yaw * pitch * roll.
  float m02 = 2 * (x * z + w * y), m12 = 2 * (y * z - w * x), m22 = 1 - 2 * (x * x + y * y);
  float m10 = 2 * (x * y + w * z), m11 = 1 - 2 * (x * x + z * z);
  float m00 = 1 - 2 * (y * y + z * z), m20 = 2 * (x * z - w * y);
  float pitch, yaw, roll;
  float sp = Mathf::Clamp(-m12, -1.0f, 1.0f);
  // With pitch near 90 degrees either way, yaw and roll turn about the same line and cannot be
  // separated, so roll is set to 0 and yaw takes the whole turn.
  if (std::fabs(sp) > 0.99999f) {
    pitch = std::asin(sp);
    yaw = std::atan2(-m20, m00);
    roll = 0;
  } else {
    pitch = std::asin(sp);
    yaw = std::atan2(m02, m22);
    roll = std::atan2(m10, m11);
  }
  auto wrap = [](float rad) {
    float d = rad * Mathf::kRad2Deg;
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which must read as 0. Ordinary ones
    // shift: -30 becomes 330.
    return d >= 360.0f ? 0.0f : d;
  };
  return {wrap(pitch), wrap(yaw), wrap(roll)};
}

// Rotates with two cross products instead of two quaternion products; valid only for a unit
// quaternion.
Vector3 Quaternion::operator*(Vector3 v) const {
  Vector3 u(x, y, z);
  Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

// ---- Matrix4x4

namespace {
// glm is column-major like m, so values are copied straight across without transposing.
glm::mat4 ToGlm(const Matrix4x4& a) { return glm::make_mat4(a.m); }
Matrix4x4 FromGlm(const glm::mat4& g) {
  Matrix4x4 r;
  std::memcpy(r.m, glm::value_ptr(g), sizeof(r.m));
  return r;
}
}  // namespace

// The columns are the rotated axes times their scale, so a point is scaled, then rotated, then
// moved.
Matrix4x4 Matrix4x4::TRS(Vector3 p, Quaternion q, Vector3 s) {
  Vector3 c0 = q * Vector3(s.x, 0, 0), c1 = q * Vector3(0, s.y, 0), c2 = q * Vector3(0, 0, s.z);
  Matrix4x4 r;
  float v[16] = {c0.x, c0.y, c0.z, 0, c1.x, c1.y, c1.z, 0, c2.x, c2.y, c2.z, 0, p.x, p.y, p.z, 1};
  std::memcpy(r.m, v, sizeof(v));
  return r;
}

// Looks along +z, and w receives the view depth. Depth n maps to -1 and f to 1: with n = 1 and f =
// 3, z becomes (2z - 3) / z.
Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float n, float f) {
  float t = 1.0f / std::tan(fovYDegrees * Mathf::kDeg2Rad * 0.5f);
  Matrix4x4 r;
  // Cleared because the entries not set below must be 0, above all (3, 3), or w would not be z
  // alone.
  std::memset(r.m, 0, sizeof(r.m));
  r(0, 0) = t / aspect;
  r(1, 1) = t;
  r(2, 2) = (f + n) / (f - n);
  r(2, 3) = -2.0f * f * n / (f - n);
  r(3, 2) = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Orthographic(float l, float rt, float b, float t, float n, float f) {
  // Entries not assigned below keep their default values, so this relies on a default matrix being
  // the identity.
  Matrix4x4 r;
  r(0, 0) = 2.0f / (rt - l);
  r(1, 1) = 2.0f / (t - b);
  r(2, 2) = 2.0f / (f - n);
  r(0, 3) = -(rt + l) / (rt - l);
  r(1, 3) = -(t + b) / (t - b);
  r(2, 3) = -(f + n) / (f - n);
  return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const { return FromGlm(ToGlm(*this) * ToGlm(o)); }

Vector4 Matrix4x4::operator*(Vector4 v) const {
  glm::vec4 r = ToGlm(*this) * glm::vec4(v.x, v.y, v.z, v.w);
  return {r.x, r.y, r.z, r.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  Vector4 r = *this * Vector4(p.x, p.y, p.z, 1.0f);
  // Points with w = 0 have no finite projection; they are returned undivided.
  float w = r.w != 0.0f ? r.w : 1.0f;
  return {r.x / w, r.y / w, r.z / w};
}

// Ignores the bottom row, so it suits TRS matrices but not perspective ones.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation, as directions have no position; scale still applies.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

// Needs a nonzero determinant, as glm divides by it unchecked; a zero scale on one axis already
// breaks that.
Matrix4x4 Matrix4x4::Inverse() const { return FromGlm(glm::inverse(ToGlm(*this))); }
Matrix4x4 Matrix4x4::Transpose() const { return FromGlm(glm::transpose(ToGlm(*this))); }

}  // namespace spire
