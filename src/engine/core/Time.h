#pragma once
// Game time of the current world. Inside a physics tick, DeltaTime reads the physics step and
// Time reads physics time.

#include <cstdint>

namespace spire {

struct Clock {
  float deltaTime = 0;  // scaled, capped frame time (the step inside physics ticks)
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;      // physics step, game seconds
  float maximumDeltaTime = 0.3333f;  // most game time one frame may advance
  float timeScale = 1;
  double time = 0;       // game time at the start of this frame
  double fixedTime = 0;  // game time of the current or last physics step
  double unscaledTime = 0;
  double physicsAccumulator = 0;
  int frameCount = 0;
  std::int64_t physicsStepCount = 0;
  bool inFixedStep = false;
};

class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float step);
  static float MaximumDeltaTime();
  static float TimeScale();
  static void SetTimeScale(float scale);  // 0 pauses physics and every game-time wait
  static float CurrentTime();             // game time (physics time inside physics ticks)
  static float FixedTime();
  static float UnscaledTime();
  static int FrameCount();
  static bool InFixedTimeStep();
  static Clock& Current();  // the current world's clock
};

}  // namespace spire
