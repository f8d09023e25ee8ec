/*
 * Plays tweens and callbacks from one timeline measured in seconds. The adding methods give each
 * entry a start time and stretch the sequence's duration; Apply then turns the overall progress
 * into a timeline position and renders each child at its local time. The position shown last,
 * shown_, tells which starts were crossed since the previous Apply. OnLoopRestart resets it
 * together with the children for another pass.
 */
#include "engine/tween/TweenSequence.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace spire {

// With a linear ease, the eased value Apply receives is the plain fraction of the timeline.
TweenSequence::TweenSequence() : Tween(0) { SetEase(Ease::Linear); }

// An endless tween has no finite total duration from which Grow could compute an end.
bool TweenSequence::Accepts(const TweenPtr& tween) const {
  if (!tween || tween.get() == this) return false;
  if (tween->owner_ || !tween->IsActive()) {
    Log::Warning("tween: a tween can join one sequence once, while it is alive");
    return false;
  }
  if (tween->Loops() < 0) {
    Log::Warning("tween: an endlessly looping tween cannot go into a sequence");
    return false;
  }
  return true;
}

void TweenSequence::Grow(double end) {
  end_ = std::max(end_, end);
  SetDuration(static_cast<float>(end_));
}

// The total duration is read now to extend the timeline, so set a tween's duration, delay and
// loops before adding it.
void TweenSequence::Place(double start, TweenPtr tween) {
  tween->owner_ = this;
  Grow(start + tween->TotalDuration());
  entries_.push_back({start, std::move(tween), {}});
}

TweenSequence& TweenSequence::Append(TweenPtr tween) {
  if (!Accepts(tween)) return *this;
  // Appending 1 s and then 0.5 s gives starts 0 and 1 and end 1.5; joining 2 s then starts at 1
  // and moves the end to 3, where the next Append begins.
  lastStart_ = end_;
  Place(end_, std::move(tween));
  return *this;
}

TweenSequence& TweenSequence::Join(TweenPtr tween) {
  if (!Accepts(tween)) return *this;
  Place(lastStart_, std::move(tween));
  return *this;
}

TweenSequence& TweenSequence::Insert(float time, TweenPtr tween) {
  if (!Accepts(tween)) return *this;
  Place(std::max(0.0f, time), std::move(tween));
  return *this;
}

// lastStart_ stays as it is, so a Join after an interval still lines up with the last appended
// tween.
TweenSequence& TweenSequence::AppendInterval(float seconds) {
  Grow(end_ + std::max(0.0f, seconds));
  return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> fn) {
  entries_.push_back({end_, nullptr, std::move(fn)});
  return *this;
}

TweenSequence& TweenSequence::InsertCallback(float time, std::function<void()> fn) {
  double at = std::max(0.0f, time);
  Grow(at);
  entries_.push_back({at, nullptr, std::move(fn)});
  return *this;
}

bool TweenSequence::HasTarget(const void* target) const {
  if (Tween::HasTarget(target)) return true;
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.tween && e.tween->HasTarget(target); });
}

void TweenSequence::Apply(float eased) {
  const double timeline = static_cast<double>(eased) * end_;
  // Running back over a tween's start shows its start value; later tweens first, so that the
  // earliest start wins where several drive one property.
  for (std::size_t i = entries_.size(); i-- > 0;) {
    TweenPtr t = entries_[i].tween;
    // Only a start crossed backwards since the last Apply is rendered; tweens that were already
    // behind it are left alone.
    if (t && t->started_ && timeline < entries_[i].start && shown_ >= entries_[i].start) t->Render(0);
  }
  // By index, holding copies: a callback may append to or kill this sequence.
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n && IsActive(); ++i) {
    const double start = entries_[i].start;
    if (!entries_[i].tween) {
      // Fires only when the start is crossed going forward: a callback at 1 runs on a step from
      // 0.9 to 1.1, not on the way back. Since shown_ begins at -1, a callback at 0 fires too.
      if (shown_ < start && start <= timeline && entries_[i].callback) {
        // The copy keeps the function alive if it appends to the sequence and entries_ reallocates
        // while it runs.
        auto fn = entries_[i].callback;
        fn();
      }
      continue;
    }
    TweenPtr t = entries_[i].tween;
    double local = timeline - start;
    if (local < 0) continue;
    // The clamp makes a step that jumps past a tween's end still show its end value.
    bool atEnd = t->Render(std::min(local, t->TotalDuration()));
    // complete_ lets the finish run once per arrival at the end; moving back off the end clears
    // it.
    if (atEnd && !t->complete_)
      t->FinishForward();
    else if (!atEnd)
      t->complete_ = false;
  }
  shown_ = timeline;
}

void TweenSequence::OnLoopRestart() {
  // Every tween goes back to its start value (the earliest last) before the pass begins again.
  for (std::size_t i = entries_.size(); i-- > 0;) {
    TweenPtr t = entries_[i].tween;
    if (!t) continue;
    if (t->started_) t->Render(0);
    t->complete_ = false;
    t->loop_ = -1;
  }
  // Back at -1, callbacks fire again in the next pass, those at time 0 included.
  shown_ = -1;
}

}  // namespace spire
