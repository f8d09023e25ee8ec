/*
 * Owns the running sequences and delayed calls and advances them in passes. Start runs a sequence
 * up to its first wait; BeginWait then stamps the wait with the current frame and physics step,
 * which Ready compares with the clock in later Resume passes. Stopping only sets a flag, and Reap
 * destroys flagged or finished runs once depth_ is back to 0, because a coroutine must not be
 * destroyed while it is executing.
 */
#include "engine/core/Sequencer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace spire {

Sequencer::~Sequencer() { StopAll(); }

SequenceHandle Sequencer::Start(Sequence sequence, Component* owner) {
  if (!sequence.Valid()) return {};
  auto run = std::make_unique<SequenceRun>();
  run->id = nextId_++;
  run->owner = owner;
  run->hasOwner = owner != nullptr;
  run->root = std::move(sequence);
  SequenceRun* r = run.get();
  runs_.push_back(std::move(run));
  // Re-take the handle: the root coroutine must know its run before it first resumes.
  Sequence::Handle h = r->root.Release();
  h.promise().run = r;
  r->root = Sequence(h);
  r->leaf = h;
  Step(*r);
  return SequenceHandle(r->id);
}

void Sequencer::Step(SequenceRun& run) {
  // While depth_ is above 0, a Stop called from inside the sequence only flags its run and leaves
  // the reaping to the outermost call.
  ++depth_;
  run.leaf.resume();
  --depth_;
  if (depth_ == 0) Reap();
}

void Sequencer::BeginWait(SequenceRun& run, WaitRequest request) {
  run.wait = std::move(request);
  run.waitFrame = clock_.frameCount;
  run.waitStep = clock_.physicsStepCount;
  run.waitSetAtEndOfFrame = phase_ == SequencePhase::EndOfFrame;
}

void Sequencer::Stop(std::uint64_t id) {
  for (auto& r : runs_)
    if (r->id == id) r->stopped = true;
  if (depth_ == 0) Reap();
}

bool Sequencer::IsRunning(std::uint64_t id) const {
  for (const auto& r : runs_)
    if (r->id == id) return !r->stopped && !r->done;
  return false;
}

void Sequencer::StopOwnedBy(const Component* owner) {
  for (auto& r : runs_)
    if (r->hasOwner && r->owner.Get() == owner) r->stopped = true;
  if (depth_ == 0) Reap();
}

void Sequencer::CancelDelayedCalls(const Component* owner) {
  std::erase_if(delayed_, [owner](const DelayedCall& d) { return d.hasOwner && d.owner.Get() == owner; });
}

void Sequencer::StopAll() {
  for (auto& r : runs_) r->stopped = true;
  delayed_.clear();
  if (depth_ == 0) Reap();
}

std::size_t Sequencer::RunningCount() const {
  return std::count_if(runs_.begin(), runs_.end(), [](const auto& r) { return !r->stopped && !r->done; });
}

// An inactive owner counts as gone, so deactivation ends a sequence for good; it does not pause
// it.
bool Sequencer::OwnerGone(const SequenceRun& run) const {
  if (!run.hasOwner) return false;
  Component* owner = run.owner.Get();
  return !owner || !owner->gameObject() || !owner->gameObject()->ActiveInHierarchy();
}

bool Sequencer::Ready(const SequenceRun& run, SequencePhase phase) const {
  using K = WaitRequest::Kind;
  const WaitRequest& w = run.wait;
  // A physics wait needs a step counted after it began: set at step count 7, it is ready from 8
  // on.
  if (w.kind == K::PhysicsStep)
    return phase == SequencePhase::Physics && clock_.physicsStepCount > run.waitStep;
  // Set during the frame 10 ticks, this wait ends in the same frame's end phase; set within that
  // phase, it holds until frame 11.
  if (w.kind == K::EndOfFrame)
    return phase == SequencePhase::EndOfFrame &&
           (clock_.frameCount > run.waitFrame || !run.waitSetAtEndOfFrame);
  // The other kinds need a later frame, so Wait(0) begun in frame 10 resumes in frame 11 at the
  // earliest. Predicates are not called before then either.
  if (phase != SequencePhase::Frame || clock_.frameCount <= run.waitFrame) return false;
  switch (w.kind) {
    case K::NextFrame:
      return true;
    case K::Seconds:
      // The small tolerance absorbs rounding: with a deadline of 2.5, a clock at 2.4999995 is
      // already due.
      return clock_.time >= w.until - 1e-6;
    case K::Realtime:
      return clock_.unscaledTime >= w.until - 1e-6;
    case K::Until:
      return !w.predicate || w.predicate();
    case K::While:
      return !w.predicate || !w.predicate();
    default:
      return false;
  }
}

void Sequencer::Resume(SequencePhase phase) {
  phase_ = phase;
  ++depth_;
  // Sequences started during this pass are not resumed by it: they have just run.
  std::size_t count = runs_.size();
  // Indexing is needed because a resumed sequence may start others, and the growing vector would
  // invalidate iterators. The run pointer stays valid, since each run is allocated separately.
  for (std::size_t i = 0; i < count && i < runs_.size(); ++i) {
    SequenceRun* run = runs_[i].get();
    if (run->stopped || run->done) continue;
    if (OwnerGone(*run)) {
      run->stopped = true;
      continue;
    }
    if (Ready(*run, phase)) run->leaf.resume();
  }
  --depth_;
  if (depth_ == 0) Reap();
}

void Sequencer::Delay(float seconds, bool realtime, std::function<void()> fn, Component* owner) {
  DelayedCall d;
  d.owner = owner;
  d.hasOwner = owner != nullptr;
  d.realtime = realtime;
  d.at = (realtime ? clock_.unscaledTime : static_cast<double>(Time::CurrentTime())) + seconds;
  d.frame = clock_.frameCount;
  d.fn = std::move(fn);
  delayed_.push_back(std::move(d));
}

void Sequencer::FireDelayedCalls() {
  // Calls made by a firing call wait for the next pass.
  std::vector<DelayedCall> due;
  // Due calls are moved out before the first one fires, because a call may add to delayed_ and
  // break this loop. Delay(0) made in frame 10 fires in frame 11 at the earliest. Unlike a
  // sequence, a call survives its owner's deactivation.
  for (auto it = delayed_.begin(); it != delayed_.end();) {
    double now = it->realtime ? clock_.unscaledTime : clock_.time;
    bool ownerGone = it->hasOwner && !it->owner.Get();
    if (ownerGone) {
      it = delayed_.erase(it);
    } else if (clock_.frameCount > it->frame && now >= it->at - 1e-6) {
      due.push_back(std::move(*it));
      it = delayed_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& d : due) {
    // Checked again because an earlier call in this batch may have destroyed the owner.
    if (d.hasOwner && !d.owner.Get()) continue;
    d.fn();
  }
}

void Sequencer::Reap() {
  std::erase_if(runs_, [](const std::unique_ptr<SequenceRun>& r) { return r->stopped || r->done; });
}

}  // namespace spire
