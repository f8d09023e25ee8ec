#pragma once
// Frame-cost figures of a windowed run, asked for with the environment variable
// SPIRE_FRAME_STATS=1: per frame, the thread CPU time of the world's frame with its render
// phase taken out (the game logic: ticks, physics, animation, UI, sequences), summarised in
// one log line when the run ends:
//   window: game logic per frame (render excluded) mean … p50 … p99 … max … µs over N frames
// and how often the interface had to cast the pointer against its trees:
//   window: interface pointer cast N times, its last hit reused M times

#include <vector>

namespace spire {

class World;

class FrameStats {
 public:
  static bool Requested();  // SPIRE_FRAME_STATS is set to something other than 0

  explicit FrameStats(World& world);  // turns on the world's render clock
  void BeginFrame();
  void EndFrame();  // after World::Frame
  void Report() const;

 private:
  World& world_;
  double start_ = 0;
  std::vector<double> logicMicros_;
};

}  // namespace spire
