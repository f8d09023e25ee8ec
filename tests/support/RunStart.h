#pragma once
// The start of a run on the real "Game" scene, shared by scenario tests and benchmarks.

#include "ScenarioHarness.h"

#include "data/GameEnums.h"
#include "engine/core/GameObject.h"

namespace spire::testing {

// Asks for a run of `mode` and `level` (0 for the endless tower), loads "Game" and steps until
// the tower is built and the hero stands on it, for at most `maxSeconds` of frame time. The
// hero, or null when the build did not finish.
GameObject* StartRun(ScenarioHarness& h, EGameMode mode, int level, float maxSeconds = 60);

}  // namespace spire::testing
