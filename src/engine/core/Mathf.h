/*
 * Stateless scalar helpers that clamp, blend, wrap and compare numbers. Lerp, LerpAngle and
 * SmoothStep pass t through Clamp01, so they stay between their end points, and LerpAngle goes
 * through DeltaAngle and Repeat to turn the short way round.
 */
#pragma once
// Scalar helpers in the usual game-programming forms. Angles are degrees.

#include <algorithm>
#include <cmath>

namespace spire::Mathf {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = 1.17549435e-38f;  // smallest normal float

inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
inline float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }  // 1 for zero, as games expect
inline float MoveTowards(float current, float target, float maxDelta) {
  // Returning target once it is within reach prevents overshoot: from 9 towards 10 with maxDelta 3
  // gives 10, not 12.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}
// Remainder with the sign of the dividend (C's fmod), named for readers of game code.
inline float Repeat(float t, float length) {
  // floor rounds down, so a negative t wraps upwards: Repeat(-30, 360) is -30 + 360 = 330. length
  // must be above zero.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
inline float FloatRemainder(float a, float b) { return std::fmod(a, b); }
// Shortest signed difference between two angles, -180..180.
inline float DeltaAngle(float current, float target) {
  // From 350 to 10 the difference is -340, which wraps to 20; from 10 to 350 it is 340, which
  // becomes -20.
  float d = Repeat(target - current, 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
inline bool Approximately(float a, float b) {
  // The tolerance grows with the larger magnitude, about 0.001 at 1000. The kEpsilon term keeps it
  // above zero, so 0 and 0 pass the strict comparison.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), kEpsilon * 8);
}
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }  // halves to even
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                      float deltaTime);
inline float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

}  // namespace spire::Mathf
