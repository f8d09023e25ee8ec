#pragma once
// Runs the tweens of one world. The tween subsystem updates it once a frame, after the frame
// animators: scaled tweens with the frame's game time (nothing moves at time scale 0), unscaled
// ones with real time.

#include "engine/core/Subsystem.h"
#include "engine/tween/Tween.h"

#include <memory>
#include <vector>

namespace spire {

// Registers the tween component types.
void RegisterTweenTypes();

class TweenEngine {
 public:
  // The engine of the current world, or null (logged once) when it has no tween subsystem.
  static TweenEngine* Current();

  void Add(TweenPtr tween);  // tweens added during an update start with the next one
  void Update(float scaledDelta, float unscaledDelta);
  // Kills every tween with the target (sequences holding one go as a whole); returns how many.
  int Kill(const void* target, bool complete = false);
  int KillAll(bool complete = false);
  bool IsTweening(const void* target) const;  // an active tween has the target
  int ActiveCount() const;
  void Clear() {
    tweens_.clear();
    added_.clear();
  }

 private:
  std::vector<TweenPtr> tweens_;
  std::vector<TweenPtr> added_;
  bool updating_ = false;
};

class TweenSubsystem final : public Subsystem {
 public:
  void Animate(World& world) override;
  TweenEngine& Engine() { return engine_; }

 private:
  TweenEngine engine_;
};

}  // namespace spire
