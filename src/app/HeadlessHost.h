#pragma once
// Runs a world without window, GL or audio: fixed frames of 1/60 s of real time until the run
// ends, the given game time has passed or the given number of frames has run.

#include <optional>

namespace spire {

class World;

struct HeadlessLimits {
  std::optional<float> seconds;  // game time
  std::optional<int> frames;
  float defaultSeconds = 300;  // when neither is given
};

// Returns the number of frames run.
int RunHeadless(World& world, const HeadlessLimits& limits);

inline constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

}  // namespace spire
