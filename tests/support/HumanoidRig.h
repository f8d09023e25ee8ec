#pragma once
// A bare humanoid skeleton for tests and benchmarks of the animator and IK.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <string>

namespace spire::testing {

// A humanoid made of the skeleton table's bones: hips 1 m up, arms hanging straight down
// (shoulder to hand 0.6 m), legs straight (hip to foot 0.9 m), every bone facing +z.
GameObject* MakeHumanoid(World& world, const std::string& name = "Hero");

}  // namespace spire::testing
