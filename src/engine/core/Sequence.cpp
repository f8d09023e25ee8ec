/*
 * Moves control between sequences and the sequencer that drives them. Awaiting a child or
 * finishing one hands control straight to the other coroutine, and run->leaf follows, so the
 * sequencer can resume the innermost one directly. A timed wait instead stores its request in the
 * run and returns control to whoever resumed the sequence.
 */
#include "engine/core/Sequence.h"

#include "engine/core/Log.h"
#include "engine/core/Sequencer.h"
#include "engine/core/World.h"

#include <exception>

namespace spire {

Sequence& Sequence::operator=(Sequence&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(o.handle_, {});
  }
  return *this;
}

Sequence::~Sequence() {
  if (handle_) handle_.destroy();
}

void Sequence::promise_type::unhandled_exception() {
  Log::Error("a timed sequence threw an exception; stopping the game");
  std::terminate();
}

// With A awaiting B, leaf goes from A to B and, here, back to A. A root has no parent: it is only
// marked done, and its frame stays until the sequencer removes the run.
std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.parent) {
    if (p.run) p.run->leaf = p.parent;
    return p.parent;  // the awaiting sequence goes on at once
  }
  if (p.run) p.run->done = true;
  return std::noop_coroutine();
}

std::coroutine_handle<> Sequence::NestedAwaiter::await_suspend(Handle parent) noexcept {
  promise_type& p = child.handle_.promise();
  p.parent = parent;
  // The child joins its parent's run, so its own waits are recorded there and stopping the run
  // ends both.
  p.run = parent.promise().run;
  if (p.run) p.run->leaf = child.handle_;
  return child.handle_;
}

void WaitAwaiter::await_suspend(Sequence::Handle h) {
  SequenceRun* run = h.promise().run;
  World* world = World::Current();
  if (run && world) world->Sequences().BeginWait(*run, std::move(request));
}

namespace {
WaitAwaiter Make(WaitRequest::Kind kind, double until = 0, std::function<bool()> pred = {}) {
  WaitAwaiter a;
  a.request.kind = kind;
  a.request.until = until;
  a.request.predicate = std::move(pred);
  return a;
}
}  // namespace

// The deadline is fixed when Wait is called, not when it is awaited: called at game time 2.0,
// Wait(0.5) is due at 2.5.
WaitAwaiter Wait(float seconds) {
  return Make(WaitRequest::Kind::Seconds, static_cast<double>(Time::CurrentTime()) + seconds);
}
WaitAwaiter WaitRealtime(float seconds) {
  return Make(WaitRequest::Kind::Realtime, Time::Current().unscaledTime + seconds);
}
WaitAwaiter NextFrame() { return Make(WaitRequest::Kind::NextFrame); }
WaitAwaiter NextPhysicsStep() { return Make(WaitRequest::Kind::PhysicsStep); }
WaitAwaiter EndOfFrame() { return Make(WaitRequest::Kind::EndOfFrame); }
WaitAwaiter Until(std::function<bool()> predicate) {
  return Make(WaitRequest::Kind::Until, 0, std::move(predicate));
}
WaitAwaiter While(std::function<bool()> predicate) {
  return Make(WaitRequest::Kind::While, 0, std::move(predicate));
}

void SequenceHandle::Stop() const {
  if (World* w = World::Current()) w->Sequences().Stop(id_);
}

bool SequenceHandle::IsRunning() const {
  World* w = World::Current();
  return w && w->Sequences().IsRunning(id_);
}

}  // namespace spire
