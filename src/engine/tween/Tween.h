#pragma once
// A tween: a value driven from its start toward an end over a duration with an ease. Tweens are
// created through the factories in Tweens.h, owned by the world's tween engine and updated once
// a frame after the frame animators (game time, or unscaled time when asked). A tween captures
// its start value when it starts (after its delay), so a tween made now starts from wherever
// its target is then.
//
//   Tweens::Scale(transform(), 1.4f, 0.1f)->SetEase(Ease::OutBack).SetUnscaled().OnComplete([] { ... });
//
// Completion callbacks run once each time the tween reaches its end playing forward; Kill stops
// a tween without running it. A tween whose target or link object is destroyed is killed
// silently. Completed tweens leave the engine unless auto-kill is off (then they stay, paused
// at their end, and can be played backwards or restarted).

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace spire {

class TweenSequence;

enum class LoopType : int {
  Restart,  // every loop starts again from the start value
  Yoyo,     // every other loop runs back toward the start value
};

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // ---- set-up (before or while it plays)
  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);                                 // before the first loop only
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: forever
  Tween& SetUnscaled(bool unscaled = true);                       // advance with unscaled time
  Tween& SetAutoKill(bool autoKill);                              // default true
  Tween& SetTarget(const void* target);                           // the key Tweens::Kill(target) looks for
  Tween& SetLink(const Object* object);                // killed silently once this object is destroyed
  Tween& SetLink(std::weak_ptr<const void> resource);  // ... or once nothing keeps this resource
  Tween& SetId(std::string id);
  Tween& OnStart(std::function<void()> fn);     // when it starts, after its delay
  Tween& OnUpdate(std::function<void()> fn);    // after every change of value
  Tween& OnComplete(std::function<void()> fn);  // on reaching its end playing forward

  // ---- control
  void Pause();
  void Play();           // resumes in its current direction
  void PlayForward();    // toward the end; a completed tween stays where it is
  void PlayBackwards();  // toward the start; pauses there
  void Restart();        // back to the start value and forward again (delay included)
  void Rewind();         // back to the start value, paused
  void Complete();       // jumps to the end and runs the completion callback (finite loops only)
  void Kill(bool complete = false);
  // Resumes the awaiting sequence when the tween completes or is killed:
  //   co_await tween->WaitForCompletion();
  WaitAwaiter WaitForCompletion();

  // ---- state
  bool IsActive() const { return !killed_; }
  bool IsPlaying() const { return !killed_ && !paused_ && !(complete_ && !backwards_); }
  bool IsComplete() const { return complete_; }
  bool IsBackwards() const { return backwards_; }
  bool UsesUnscaledTime() const { return unscaled_; }
  float Duration() const { return duration_; }  // one loop, seconds
  float Delay() const { return delay_; }
  int Loops() const { return loops_; }
  // Delay plus every loop; infinite for endless loops.
  double TotalDuration() const;
  double Elapsed() const { return elapsed_; }
  Ease GetEase() const { return ease_; }
  const void* Target() const { return target_; }
  const std::string& Id() const { return id_; }
  // True when this tween (or, for a sequence, a tween inside it) has the target.
  virtual bool HasTarget(const void* target) const { return target_ != nullptr && target_ == target; }

  // ---- engine use
  void Advance(float deltaTime);  // one update of a top-level tween
  bool LinkAlive() const;
  bool ShouldLeaveEngine() const { return killed_ || owner_ != nullptr || (complete_ && autoKill_); }

 protected:
  explicit Tween(float duration);
  void SetDuration(float seconds) { duration_ = seconds > 0 ? seconds : 0; }
  // Captures start values; called once, when the tween first starts.
  virtual void Begin() {}
  // Shows progress `eased` (the ease of the loop's progress; may leave 0..1 for back eases).
  virtual void Apply(float eased) = 0;
  // A new loop starts after a previous one ended (sequences reset their children here).
  virtual void OnLoopRestart() {}

 private:
  friend class TweenSequence;

  // Shows the state at `elapsed` seconds since the tween began (delay included). True when
  // that is at or past the end.
  bool Render(double elapsed);
  float LoopEndValue(int loop) const;
  void FinishForward();

  float duration_ = 0;
  float delay_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = kDefaultEase;
  bool unscaled_ = false;
  bool autoKill_ = true;
  const void* target_ = nullptr;
  ObjectId link_;
  bool linked_ = false;
  std::weak_ptr<const void> resourceLink_;
  bool resourceLinked_ = false;
  std::string id_;
  std::function<void()> onStart_, onUpdate_, onComplete_;

  double elapsed_ = 0;
  int loop_ = -1;  // loop shown last
  bool started_ = false;
  bool complete_ = false;
  bool killed_ = false;
  bool paused_ = false;
  bool backwards_ = false;
  TweenSequence* owner_ = nullptr;  // the sequence that drives it
};

using TweenPtr = std::shared_ptr<Tween>;

// A tween of one value through a getter and a setter (custom values, transforms, materials).
template <class T>
class ValueTween final : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;
  using Lerp = std::function<T(const T&, const T&, float)>;

  ValueTween(Getter get, Setter set, T end, float duration, Lerp lerp)
      : Tween(duration), get_(std::move(get)), set_(std::move(set)), lerp_(std::move(lerp)), end_(end) {}
  // A fixed start instead of the getter's value when the tween starts.
  ValueTween& From(T start) {
    start_ = start;
    hasFrom_ = true;
    return *this;
  }
  // The end is an offset from the start value.
  ValueTween& SetRelative(bool relative = true) {
    relative_ = relative;
    return *this;
  }
  const T& StartValue() const { return start_; }
  const T& EndValue() const { return endResolved_; }

 protected:
  void Begin() override {
    if (!hasFrom_ && get_) start_ = get_();
    if constexpr (requires(const T& a, const T& b) { a + b; })
      endResolved_ = relative_ ? start_ + end_ : end_;
    else
      endResolved_ = end_;
  }
  void Apply(float eased) override {
    if (set_) set_(lerp_(start_, endResolved_, eased));
  }

 private:
  Getter get_;
  Setter set_;
  Lerp lerp_;
  T start_{};
  T end_{};
  T endResolved_{};
  bool hasFrom_ = false;
  bool relative_ = false;
};

}  // namespace spire
