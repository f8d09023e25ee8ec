/*
 * Runs a tween's clock and turns it into eased progress. Advance moves the elapsed time and passes
 * it to Render, which finds the current loop and calls the subclass's Apply; Begin comes before
 * the first Apply, since it captures the start values. The control methods change the same time
 * and flags, and Complete shares Render and FinishForward with normal playing.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

namespace spire {

Tween::Tween(float duration) { SetDuration(duration); }

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  delay_ = seconds > 0 ? seconds : 0;
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  // Any negative count becomes -1, meaning endless, and 0 becomes one loop.
  loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
  loopType_ = type;
  return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
  unscaled_ = unscaled;
  return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
  autoKill_ = autoKill;
  return *this;
}
Tween& Tween::SetTarget(const void* target) {
  target_ = target;
  return *this;
}
Tween& Tween::SetLink(const Object* object) {
  link_ = object ? object->Id() : ObjectId{};
  // Kept apart from the id so that having no link differs from a link to a destroyed object;
  // passing null removes the link.
  linked_ = object != nullptr;
  return *this;
}
Tween& Tween::SetLink(std::weak_ptr<const void> resource) {
  // Read before the move, which empties the pointer. A resource already gone counts as no link.
  resourceLinked_ = !resource.expired();
  resourceLink_ = std::move(resource);
  return *this;
}
Tween& Tween::SetId(std::string id) {
  id_ = std::move(id);
  return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
  onStart_ = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  onUpdate_ = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  onComplete_ = std::move(fn);
  return *this;
}

double Tween::TotalDuration() const {
  if (loops_ < 0) return std::numeric_limits<double>::infinity();
  // The delay counts once: 0.5 s of delay and 3 loops of 2 s make 6.5 s.
  return static_cast<double>(delay_) + static_cast<double>(loops_) * duration_;
}

bool Tween::LinkAlive() const {
  return (!linked_ || Object::Find(link_) != nullptr) && (!resourceLinked_ || !resourceLink_.expired());
}

float Tween::LoopEndValue(int loop) const {
  // Odd yoyo loops run back, so a yoyo tween with 2 loops ends on its start value.
  bool backHalf = loopType_ == LoopType::Yoyo && loop % 2 == 1;
  return EaseValue(ease_, backHalf ? 0.0f : 1.0f);
}

namespace {
// Frame times are floats: a sum of steps can land a hair short of the time it stands for.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

bool Tween::Render(double elapsed) {
  double local = elapsed - delay_ + kTimeEpsilon;
  if (local < 0) {
    // Before the start: a tween that has run shows its start value again (rewinding).
    if (started_) {
      Apply(EaseValue(ease_, 0));
      loop_ = 0;
    }
    return false;
  }
  if (!started_) {
    // Set before the calls below, so an OnStart callback that completes the tween does not begin
    // it again.
    started_ = true;
    Begin();
    if (onStart_) onStart_();
  }
  const double total =
      loops_ < 0 ? std::numeric_limits<double>::infinity() : static_cast<double>(loops_) * duration_;
  bool atEnd = false;
  // A zero duration is caught here, ahead of the divisions by it below.
  if (duration_ <= 0 || local >= total) {
    int last = loops_ < 0 ? 0 : loops_ - 1;
    Apply(LoopEndValue(last));
    loop_ = last;
    atEnd = true;
  } else {
    // With 2 s loops, 5 s gives loop 2 and progress 0.5.
    int loop = static_cast<int>(std::floor(local / duration_));
    // A loop_ of -1 means no loop has been shown, so there is nothing to close. A long frame that
    // skips several loops closes only the one last shown.
    if (loop > loop_ && loop_ >= 0) {
      // Close the loop that just ended before the next one starts.
      Apply(LoopEndValue(loop_));
      OnLoopRestart();
    }
    loop_ = loop;
    // The epsilon is taken out again; if it alone tipped the time into this loop the result is
    // slightly negative, hence the limit at 0.
    float progress = static_cast<float>(
        std::max(0.0, local - kTimeEpsilon - loop * static_cast<double>(duration_)) / duration_);
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) progress = 1 - progress;
    Apply(EaseValue(ease_, progress));
  }
  if (onUpdate_) onUpdate_();
  return atEnd;
}

void Tween::FinishForward() {
  // Set before the callback so that a Restart made inside it can clear the flag and stick.
  complete_ = true;
  if (onComplete_) onComplete_();
}

void Tween::Advance(float deltaTime) {
  // A tween with an owner is skipped because its sequence drives it.
  if (killed_ || paused_ || owner_) return;
  if (backwards_) {
    elapsed_ -= deltaTime;
    // Running back stops where the first loop starts; the delay is not replayed and no completion
    // callback runs.
    if (elapsed_ <= delay_) {
      elapsed_ = delay_;
      Render(elapsed_);
      paused_ = true;
      return;
    }
    Render(elapsed_);
    return;
  }
  if (complete_) return;
  elapsed_ += deltaTime;
  if (Render(elapsed_)) {
    // Assigned before FinishForward, so it cannot overwrite the time a callback's Restart has
    // reset.
    elapsed_ = TotalDuration();
    FinishForward();
  }
}

void Tween::Pause() { paused_ = true; }
void Tween::Play() { paused_ = false; }

void Tween::PlayForward() {
  backwards_ = false;
  paused_ = false;
}

void Tween::PlayBackwards() {
  if (!started_) return;  // nothing to run back over
  backwards_ = true;
  complete_ = false;
  paused_ = false;
  // Folds an endless tween's time into one loop: with delay 1 and duration 2, 8 s becomes fmod(7,
  // 2) + 1 = 2 s.
  if (loops_ < 0) elapsed_ = std::fmod(elapsed_ - delay_, static_cast<double>(duration_)) + delay_;
}

void Tween::Restart() {
  if (killed_) return;
  elapsed_ = 0;
  loop_ = -1;
  complete_ = false;
  backwards_ = false;
  paused_ = false;
  // Before the first start no start value has been captured, so there is nothing to show. started_
  // stays set, so a rerun keeps the old start value and skips OnStart.
  if (started_) {
    Apply(EaseValue(ease_, 0));
    OnLoopRestart();
  }
}

void Tween::Rewind() {
  if (killed_) return;
  elapsed_ = 0;
  loop_ = -1;
  complete_ = false;
  backwards_ = false;
  paused_ = true;
  if (started_) {
    Apply(EaseValue(ease_, 0));
    OnLoopRestart();
  }
}

void Tween::Complete() {
  // Endless tweens have no end to jump to, and the complete_ check keeps the callback from running
  // twice.
  if (killed_ || complete_ || loops_ < 0) return;
  elapsed_ = TotalDuration();
  // A tween that has not started yet begins inside this call, OnStart included.
  Render(elapsed_);
  backwards_ = false;
  FinishForward();
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  // Must come before killed_ is set, since Complete ignores a killed tween.
  if (complete) Complete();
  killed_ = true;
}

WaitAwaiter Tween::WaitForCompletion() {
  // A weak pointer keeps the waiting sequence from holding the tween alive; once the tween is gone
  // the wait ends too.
  std::weak_ptr<Tween> self = weak_from_this();
  return Until([self] {
    auto t = self.lock();
    return !t || t->killed_ || t->complete_;
  });
}

}  // namespace spire
