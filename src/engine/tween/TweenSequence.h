#pragma once
// A timeline of tweens and callbacks that plays as one tween: appended tweens run one after
// another, joined ones together with the previous one, inserted ones at a given time. Tweens
// put into a sequence leave the engine and are driven by the sequence; each starts (and takes
// its start value) when the timeline reaches it. The sequence itself has the linear ease and can
// loop, be killed and complete like any tween.

#include "engine/tween/Tween.h"

#include <vector>

namespace spire {

class TweenSequence final : public Tween {
 public:
  TweenSequence();

  TweenSequence& Append(TweenPtr tween);              // after everything so far
  TweenSequence& Join(TweenPtr tween);                // at the start of the last appended
  TweenSequence& Insert(float time, TweenPtr tween);  // at `time` seconds
  TweenSequence& AppendInterval(float seconds);
  TweenSequence& AppendCallback(std::function<void()> fn);
  TweenSequence& InsertCallback(float time, std::function<void()> fn);

  bool HasTarget(const void* target) const override;
  int Count() const { return static_cast<int>(entries_.size()); }

 protected:
  void Apply(float eased) override;
  void OnLoopRestart() override;

 private:
  struct Entry {
    double start = 0;
    TweenPtr tween;  // null for a callback
    std::function<void()> callback;
  };
  bool Accepts(const TweenPtr& tween) const;
  void Place(double start, TweenPtr tween);
  void Grow(double end);

  std::vector<Entry> entries_;
  double end_ = 0;        // end of the timeline so far
  double lastStart_ = 0;  // start of the last appended tween (for Join)
  double shown_ = -1;     // timeline position shown last; -1 before the first
};

}  // namespace spire
