#pragma once
// Runs a world without window, GL or audio: fixed frames of 1/60 s of real time until the run
// ends, the given game time has passed or the given number of frames has run.
//
// Without --seconds or --frames a run of the game scene lasts as long as the run: until it is won
// or over, with a safety cap of build time + the run's time budget + a margin (the cap grows with
// time picked up while the clock runs). Scenes without a run stop after `defaultSeconds`. When
// the bot plays the whole game, only the time or frame limit (or `defaultSeconds`) ends it.

#include <optional>
#include <string>

namespace spire {

class World;

struct HeadlessLimits {
  std::optional<float> seconds;  // game time
  std::optional<int> frames;
  float defaultSeconds = 300;   // when neither is given and the scene has no run
  float runMarginSeconds = 60;  // added to a run's budget for the walk-in, the camera and the roof
  bool wholeGame = false;       // the bot plays on through the menus: the end of a run ends nothing
};

struct HeadlessEnd {
  int frames = 0;
  std::string endedBy;  // what stopped it, for the log line
};

HeadlessEnd RunHeadless(World& world, const HeadlessLimits& limits);

inline constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

}  // namespace spire
