/*
 * Draws numbers and points from one shared Mersenne Twister, so each draw shifts what all later
 * calls return. Until InitState is called the seed is a fixed constant. Points come from rejection
 * sampling, which uses a varying number of draws.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <random>

namespace spire::Random {
namespace {
std::mt19937& Engine() {
  static std::mt19937 engine(12345u);
  return engine;
}
// Our own mapping from raw bits: the standard distributions differ between libraries, and a
// seed must give the same game everywhere.
double Unit() { return Engine()() / 4294967296.0; }  // [0, 1)
}  // namespace

void InitState(std::uint32_t seed) { Engine().seed(seed); }

int Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Subtracted in 64 bits because the difference can exceed int. Range(-2, 3) has a span of 5, so
  // a raw 12 gives -2 + 2 = 0.
  auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return minInclusive + static_cast<int>(Engine()() % span);
}

float Range(float minInclusive, float maxInclusive) {
  // Dividing by 2^32 - 1 lets the largest raw value give exactly 1, so maxInclusive can be
  // reached.
  return minInclusive + static_cast<float>(Engine()() / 4294967295.0) * (maxInclusive - minInclusive);
}

float Value() { return static_cast<float>(Engine()() / 4294967295.0); }

Vector3 InsideUnitSphere() {
  while (true) {
    Vector3 v(static_cast<float>(Unit() * 2 - 1), static_cast<float>(Unit() * 2 - 1),
              static_cast<float>(Unit() * 2 - 1));
    if (v.SqrMagnitude() <= 1.0f) return v;
  }
}

Vector3 OnUnitSphere() {
  while (true) {
    Vector3 v = InsideUnitSphere();
    // A vector this close to zero has no dependable direction, so another is drawn.
    if (v.SqrMagnitude() > 1e-6f) return v.Normalized();
  }
}

Vector2 InsideUnitCircle() {
  while (true) {
    Vector2 v(static_cast<float>(Unit() * 2 - 1), static_cast<float>(Unit() * 2 - 1));
    if (v.SqrMagnitude() <= 1.0f) return v;
  }
}

}  // namespace spire::Random
