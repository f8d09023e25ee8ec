#pragma once
// Timed sequences: C++20 coroutines owned by a component and advanced by the world between
// frames. A sequence starts running at once when started and runs until its first wait.
//
//   Sequence Blink() {
//     while (true) {
//       co_await Wait(0.5f);      // game time; stops while the time scale is 0
//       Toggle();
//     }
//   }
//   StartSequence(Blink());
//
// Awaiting another sequence (`co_await Other();`) runs it to its end first. A sequence stops
// when its owner is destroyed or deactivated, or through its handle.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace spire {

struct SequenceRun;

// What a suspended sequence waits for.
struct WaitRequest {
  enum class Kind { NextFrame, Seconds, Realtime, PhysicsStep, EndOfFrame, Until, While };
  Kind kind = Kind::NextFrame;
  double until = 0;                 // Seconds / Realtime: resume at this clock value
  std::function<bool()> predicate;  // Until / While
};

class Sequence {
 public:
  struct promise_type {
    SequenceRun* run = nullptr;
    std::coroutine_handle<promise_type> parent;

    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence();

  bool Valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a sequence runs it inside the awaiting one, to its end.
  struct NestedAwaiter;
  NestedAwaiter operator co_await() && noexcept;

 private:
  Handle handle_;
};

struct Sequence::NestedAwaiter {
  Sequence child;
  bool await_ready() const noexcept { return !child.handle_ || child.handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() noexcept {}
};

inline Sequence::NestedAwaiter Sequence::operator co_await() && noexcept { return {std::move(*this)}; }

// Suspends the sequence until the world finds `request` satisfied.
struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h);
  void await_resume() const noexcept {}
};

WaitAwaiter Wait(float seconds);                     // game time; a wait of 0 resumes on a later frame
WaitAwaiter WaitRealtime(float seconds);             // unscaled time
WaitAwaiter NextFrame();                             // after the frame ticks of the next frame
WaitAwaiter NextPhysicsStep();                       // after the next physics step
WaitAwaiter EndOfFrame();                            // after the late ticks of this frame
WaitAwaiter Until(std::function<bool()> predicate);  // checked once a frame
WaitAwaiter While(std::function<bool()> predicate);

// Stops one running sequence; harmless when it has already ended.
class SequenceHandle {
 public:
  SequenceHandle() = default;
  explicit SequenceHandle(std::uint64_t id) : id_(id) {}
  void Stop() const;
  bool IsRunning() const;
  std::uint64_t Id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }

 private:
  std::uint64_t id_ = 0;
};

}  // namespace spire
