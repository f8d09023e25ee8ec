#pragma once
// A planted fault: engine core reaching into the game.

#include "engine/core/Vector.h"
#include "run/GameManager.h"
