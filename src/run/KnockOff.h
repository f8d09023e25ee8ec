#pragma once
// The knock-off that obstacles, vines and crumbling holds share: the tower pieces around the
// hazard stop colliding, the hero takes the falling look, freezes and sinks to the ground (where
// the run ends with Falldown), and steering is locked.

#include "engine/core/Vector.h"

#include <functional>

class GameManager;

// `center` and `radius`: the sphere whose colliders are switched off. A hero who is already
// falling is left alone. `beforeFall` runs between
// switching them off and the fall (the crumbling hold lets go of the hero there).
void KnockOff(GameManager& game, spire::Vector3 center, float radius,
              const std::function<void()>& beforeFall = {});
