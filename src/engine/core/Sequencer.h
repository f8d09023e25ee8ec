#pragma once
// Runs the timed sequences and delayed calls of one world.

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

#include <functional>
#include <memory>
#include <vector>

namespace spire {

class Component;
struct Clock;

enum class SequencePhase { Physics, Frame, EndOfFrame };

struct SequenceRun {
  std::uint64_t id = 0;
  Ref<Component> owner;
  bool hasOwner = false;
  Sequence root;
  Sequence::Handle leaf;  // innermost running sequence
  WaitRequest wait;
  int waitFrame = 0;          // frame in which the wait began
  std::int64_t waitStep = 0;  // physics step count when the wait began
  bool waitSetAtEndOfFrame = false;
  bool done = false;
  bool stopped = false;
};

class Sequencer {
 public:
  explicit Sequencer(const Clock& clock) : clock_(clock) {}
  ~Sequencer();

  SequenceHandle Start(Sequence sequence, Component* owner);
  void Stop(std::uint64_t id);
  bool IsRunning(std::uint64_t id) const;
  void StopOwnedBy(const Component* owner);  // also cancels its delayed calls when asked
  void CancelDelayedCalls(const Component* owner);
  void StopAll();

  void Delay(float seconds, bool realtime, std::function<void()> fn, Component* owner);
  void Resume(SequencePhase phase);  // resumes every sequence whose wait is over
  void FireDelayedCalls();
  void SetPhase(SequencePhase phase) { phase_ = phase; }
  SequencePhase Phase() const { return phase_; }
  void BeginWait(SequenceRun& run, WaitRequest request);
  std::size_t RunningCount() const;

 private:
  struct DelayedCall {
    Ref<Component> owner;
    bool hasOwner = false;
    double at = 0;
    bool realtime = false;
    int frame = 0;
    std::function<void()> fn;
  };

  bool Ready(const SequenceRun& run, SequencePhase phase) const;
  bool OwnerGone(const SequenceRun& run) const;
  void Step(SequenceRun& run);
  void Reap();

  const Clock& clock_;
  std::vector<std::unique_ptr<SequenceRun>> runs_;
  std::vector<DelayedCall> delayed_;
  std::uint64_t nextId_ = 1;
  SequencePhase phase_ = SequencePhase::Frame;
  int depth_ = 0;  // nested Resume/Start calls; reaping waits until the outermost returns
};

}  // namespace spire
