#pragma once
// Uniform random numbers from one seedable source shared by the whole game.

#include "engine/core/Vector.h"

#include <cstdint>

namespace spire::Random {

void InitState(std::uint32_t seed);
int Range(int minInclusive, int maxExclusive);  // min when the range is empty
float Range(float minInclusive, float maxInclusive);
float Value();  // 0..1 inclusive
Vector3 InsideUnitSphere();
Vector3 OnUnitSphere();
Vector2 InsideUnitCircle();

}  // namespace spire::Random
