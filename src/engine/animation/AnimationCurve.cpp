/*
 * Stores keys as parallel lists of times and values and samples them at a given time. Raw finds
 * the two keys around the time and interpolates their channels; Evaluate then turns Euler or
 * quaternion channels into a rotation. Evaluate also remembers its last sample, which AddKey must
 * invalidate.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cstring>

namespace spire {
namespace {

Vector4 Lerp4(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }

// Bit for bit, so that a cached sample stands only for the very same input (0 and -0 differ).
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The blend gives p0 at t = 0 and p1 at t = 1. Tangents are in units per second while t runs over
// 0..1, so they are scaled by the span in seconds.
Vector4 Hermite(Vector4 p0, Vector4 m0, Vector4 p1, Vector4 m1, float t, float span) {
  float t2 = t * t, t3 = t2 * t;
  float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
  return p0 * h00 + m0 * (h10 * span) + p1 * h01 + m1 * (h11 * span);
}

}  // namespace

AnimationCurve::AnimationCurve(int channels, CurveValueKind kind, CurveInterpolation interpolation)
    : channels_(std::clamp(channels, 1, 4)), kind_(kind), interpolation_(interpolation) {
  // The kind decides the channel count here, overriding the one passed in.
  if (kind_ == CurveValueKind::Euler) channels_ = 3;
  if (kind_ == CurveValueKind::Quaternion) {
    channels_ = 4;
    // Hermite tangents make no sense on the unit sphere.
    if (interpolation_ == CurveInterpolation::Smooth) interpolation_ = CurveInterpolation::Linear;
  }
}

bool AnimationCurve::AddKey(float time, Vector4 value) {
  if (!times_.empty() && time < times_.back()) return false;
  if (kind_ == CurveValueKind::Quaternion) value = ToVector4(Quaternion::Normalize(ToQuaternion(value)));
  times_.push_back(time);
  values_.push_back(value);
  // The new key may change the value at the remembered time.
  last_.valid = false;
  return true;
}

Vector4 AnimationCurve::Raw(float time) const {
  const std::size_t n = times_.size();
  if (n == 0) return kind_ == CurveValueKind::Quaternion ? Vector4(0, 0, 0, 1) : Vector4();
  if (n == 1 || time <= times_.front()) return values_.front();
  if (time >= times_.back()) return values_.back();
  // First key after `time`; keys before it exist since time > the first key's time.
  std::size_t i1 =
      static_cast<std::size_t>(std::upper_bound(times_.begin(), times_.end(), time) - times_.begin());
  // Of several keys at one time the last one wins: with times 0, 1, 1, 2 and time 1, i1 is 3 and
  // i0 is 2. Just before 1 the curve still heads for the first of the pair, which makes a jump.
  std::size_t i0 = i1 - 1;
  float span = times_[i1] - times_[i0];
  if (span <= 0) return values_[i1];
  float t = (time - times_[i0]) / span;
  switch (interpolation_) {
    case CurveInterpolation::Step:
      return values_[i0];
    case CurveInterpolation::Linear:
      if (kind_ == CurveValueKind::Quaternion)
        return ToVector4(Quaternion::SlerpUnclamped(ToQuaternion(values_[i0]), ToQuaternion(values_[i1]), t));
      return Lerp4(values_[i0], values_[i1], t);
    case CurveInterpolation::Smooth: {
      // Tangents from the neighbours; flat at the first and last key.
      auto tangent = [&](std::size_t i) {
        if (i == 0 || i + 1 >= n) return Vector4();
        float d = times_[i + 1] - times_[i - 1];
        // Slope between the two neighbours: keys at 0, 1 and 3 s with values 0, 2 and 6 give the
        // middle key (6 - 0) / 3 = 2.
        return d > 0 ? (values_[i + 1] - values_[i - 1]) * (1.0f / d) : Vector4();
      };
      return Hermite(values_[i0], tangent(i0), values_[i1], tangent(i1), t, span);
    }
  }
  return values_[i0];
}

Vector4 AnimationCurve::Evaluate(float time) const {
  // Evaluate writes last_ although it is const, so calls on one curve must not overlap between
  // threads.
  if (last_.valid && SameBits(time, last_.time)) return last_.value;
  const Vector4 v = Raw(time);
  Vector4 value = v;
  // Unchanged channels give the same rotation, so the earlier result saves the conversion.
  if (kind_ != CurveValueKind::Plain && last_.valid && SameBits(v, last_.raw))
    value = last_.value;
  else if (kind_ == CurveValueKind::Euler)
    value = ToVector4(Quaternion::Euler(v.x, v.y, v.z));
  else if (kind_ == CurveValueKind::Quaternion)
    value = ToVector4(Quaternion::Normalize(ToQuaternion(v)));
  last_ = {time, v, value, true};
  return value;
}

}  // namespace spire
