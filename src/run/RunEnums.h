#pragma once
// Enumerations of a run.

#include <string_view>

// Why a run ended; the name selects the game-over title.
enum class EGameOverReason : int { Falldown = 0, Overtime = 1, Exhausted = 2, Ocean = 3 };

// The kind of the hero's last hold.
enum class ETypeHold : int { Ladder = 0, Climb = 1 };

std::string_view ToString(EGameOverReason reason);
