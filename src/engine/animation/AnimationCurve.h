#pragma once
// A keyframed curve of up to four float channels (a scalar, a vector, a colour or a quaternion),
// sampled at a time in seconds. Before the first key it holds the first value, after the last
// key the last value.

#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"

#include <vector>

namespace spire {

enum class CurveInterpolation {
  Linear,  // straight lines between keys (quaternions: spherical)
  Step,    // holds each key's value until the next key
  Smooth,  // cubic Hermite with tangents from the neighbouring keys (not for quaternions)
};

// How a curve's channels are read.
enum class CurveValueKind {
  Plain,       // independent channels
  Euler,       // three channels of degrees; sampled as a quaternion
  Quaternion,  // x, y, z, w; sampled as a normalised quaternion
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(int channels, CurveValueKind kind = CurveValueKind::Plain,
                 CurveInterpolation interpolation = CurveInterpolation::Linear);

  // Keys must be added in increasing time; a key at an earlier time than the last is ignored
  // (false).
  bool AddKey(float time, Vector4 value);
  bool AddKey(float time, float value) { return AddKey(time, Vector4(value, 0, 0, 0)); }

  // The value at `time` seconds. Euler and quaternion curves return a quaternion (x, y, z, w).
  Vector4 Evaluate(float time) const;
  float EvaluateFloat(float time) const { return Evaluate(time).x; }

  int Channels() const { return channels_; }
  CurveValueKind Kind() const { return kind_; }
  CurveInterpolation Interpolation() const { return interpolation_; }
  int KeyCount() const { return static_cast<int>(times_.size()); }
  bool Empty() const { return times_.empty(); }
  float FirstTime() const { return times_.empty() ? 0.0f : times_.front(); }
  float LastTime() const { return times_.empty() ? 0.0f : times_.back(); }

 private:
  Vector4 Raw(float time) const;  // channel values before the Euler / quaternion reading

  // The last sample, reused for the same time bit for bit (a held or clamped clip), and its
  // rotation for the same channel values (a curve that holds still between keys).
  struct LastSample {
    float time = 0;
    Vector4 raw, value;
    bool valid = false;
  };
  mutable LastSample last_;

  int channels_ = 1;
  CurveValueKind kind_ = CurveValueKind::Plain;
  CurveInterpolation interpolation_ = CurveInterpolation::Linear;
  std::vector<float> times_;
  std::vector<Vector4> values_;
};

inline Quaternion ToQuaternion(Vector4 v) { return {v.x, v.y, v.z, v.w}; }
inline Vector4 ToVector4(Quaternion q) { return {q.x, q.y, q.z, q.w}; }

}  // namespace spire
