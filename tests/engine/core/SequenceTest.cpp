/*
 * Tests coroutines that a component starts and World.Frame carries on. StartSequence runs the body
 * up to its first co_await; later frames resume it when its wait is due. The tests record
 * Time::FrameCount or short labels at the moment of resuming and compare them with the expected
 * frames and order. The later tests cover what ends a sequence early: its handle, deactivation, or
 * destruction of its owner.
 */
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace spire;

namespace {

// Adds no behaviour; it is there to own sequences and delayed calls.
class Host : public Component {};

// The members depend on their order: the world must exist before its object, and the object before
// the component added to it.
struct Fixture : ::testing::Test {
  World world;
  GameObject* object = world.CreateGameObject("Host");
  Host* host = object->AddComponent<Host>();
  std::vector<std::string> log;

  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) world.Frame(dt);
  }
};

using SequenceTest = Fixture;

// Takes a function that makes the wait, so the awaiter is created inside the coroutine when it is
// needed. label is passed by value because the body continues after the caller's string is gone;
// log is a reference and must outlive the sequence.
Sequence Waits(std::vector<std::string>& log, WaitAwaiter (*make)(), std::string label) {
  log.push_back(label + ":start");
  co_await make();
  log.push_back(label + ":resumed@" + std::to_string(Time::FrameCount()));
}

}  // namespace

TEST_F(SequenceTest, RunsAtOnceUntilTheFirstWait) {
  host->StartSequence(Waits(
      log, [] { return NextFrame(); }, "a"));
  EXPECT_EQ(log, (std::vector<std::string>{"a:start"}));
  Frames(1);
  EXPECT_EQ(log.back(), "a:resumed@1");
}

TEST_F(SequenceTest, WaitKindsResumeWhenDue) {
  std::vector<int> frames;
  // The captures belong to the lambda and not to the running coroutine, so the lambda has to be a
  // named variable that outlives the sequence. The parameter s is copied into the coroutine.
  auto seconds = [&](float s) -> Sequence {
    co_await Wait(s);
    frames.push_back(Time::FrameCount());
  };
  host->StartSequence(seconds(0.1f));  // 5 frames of 0.02
  host->StartSequence(seconds(0.0f));  // a wait of 0 resumes on a later frame
  Frames(10);
  EXPECT_EQ(frames, (std::vector<int>{1, 5}));

  // Game-time waits stop at time scale 0; real-time waits go on.
  frames.clear();
  auto realtime = [&]() -> Sequence {
    co_await WaitRealtime(0.05f);
    // The minus sign marks the real-time wait in the shared list. Ten frames have passed already,
    // and 0.05 s needs three more of 0.02 s, hence -13.
    frames.push_back(-Time::FrameCount());
  };
  world.GetClock().timeScale = 0;
  host->StartSequence(seconds(0.02f));
  host->StartSequence(realtime());
  Frames(5);
  EXPECT_EQ(frames, (std::vector<int>{-13}));
  world.GetClock().timeScale = 1;
  Frames(2);
  EXPECT_EQ(frames.size(), 2u);
}

TEST_F(SequenceTest, PhysicsStepAndEndOfFrameWaits) {
  std::vector<std::string> order;
  class Ticker : public Component {
   public:
    std::vector<std::string>* order;

   protected:
    void FixedUpdate() override { order->push_back("fixed"); }
    void LateUpdate() override { order->push_back("late"); }
  };
  auto t = std::make_unique<Ticker>();
  t->order = &order;
  object->AddComponent(std::move(t));
  auto step = [&]() -> Sequence {
    co_await NextPhysicsStep();
    order.push_back("after-step");
    co_await EndOfFrame();
    order.push_back("end-of-frame");
  };
  host->StartSequence(step());
  // The wait ends right after the first step's FixedUpdate, before the second step, and the end of
  // the frame comes after LateUpdate.
  world.Frame(0.04f);  // two steps
  EXPECT_EQ(order, (std::vector<std::string>{"fixed", "after-step", "fixed", "late", "end-of-frame"}));
}

TEST_F(SequenceTest, UntilAndWhileCheckOncePerFrame) {
  int counter = 0;
  bool doneUntil = false, doneWhile = false;
  auto until = [&]() -> Sequence {
    co_await Until([&] { return counter >= 3; });
    doneUntil = true;
  };
  auto whileSeq = [&]() -> Sequence {
    co_await While([&] { return counter < 2; });
    doneWhile = true;
  };
  host->StartSequence(until());
  host->StartSequence(whileSeq());
  // counter rises before the frame, so While ends in the frame where it is 2 and Until where it is
  // 3. The bound of 5 stops the loop if the condition is missed.
  for (int i = 0; i < 5 && !doneUntil; ++i) {
    ++counter;
    Frames(1);
    if (counter == 2) {
      EXPECT_TRUE(doneWhile);
    }
    if (counter < 3) {
      EXPECT_FALSE(doneUntil);
    }
  }
  EXPECT_TRUE(doneUntil);
}

TEST_F(SequenceTest, NestedSequencesRunToTheirEndFirst) {
  auto inner = [&](std::string name) -> Sequence {
    log.push_back(name + ":in");
    co_await NextFrame();
    log.push_back(name + ":out");
  };
  auto outer = [&]() -> Sequence {
    log.push_back("outer:begin");
    // Awaiting a sequence starts it and holds this one back until it has finished, so "y:in"
    // cannot come before "x:out".
    co_await inner("x");
    co_await inner("y");
    log.push_back("outer:end");
  };
  SequenceHandle h = host->StartSequence(outer());
  EXPECT_TRUE(h.IsRunning());
  Frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"outer:begin", "x:in", "x:out", "y:in", "y:out", "outer:end"}));
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(SequenceTest, StoppedByHandleOrDeactivationButNotByDisabling) {
  int ticks = 0;
  auto loop = [&]() -> Sequence {
    // Never finishes by itself, so a steady ticks value means that something stopped it.
    while (true) {
      co_await NextFrame();
      ++ticks;
    }
  };
  SequenceHandle h = host->StartSequence(loop());
  Frames(2);
  EXPECT_EQ(ticks, 2);
  host->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(ticks, 4);  // a disabled component keeps its sequences
  h.Stop();
  Frames(2);
  EXPECT_EQ(ticks, 4);

  host->SetEnabled(true);
  host->StartSequence(loop());
  Frames(1);
  object->SetActive(false);
  object->SetActive(true);  // does not come back
  Frames(3);
  // 4 ticks from the first loop and 1 from the second, before deactivation ended it for good.
  EXPECT_EQ(ticks, 5);

  object->SetActive(false);
  EXPECT_FALSE(host->StartSequence(loop()));  // refused on an inactive object
}

TEST_F(SequenceTest, DestroyingTheOwnerStopsItsSequencesAndDelayedCalls) {
  int fired = 0;
  auto wait = [&]() -> Sequence {
    co_await Wait(0.05f);
    ++fired;
  };
  host->StartSequence(wait());
  host->InvokeLater(0.05f, [&] { ++fired; });
  // The object goes at the end of the first frame, after 0.02 s, so neither the wait nor the
  // delayed call has reached its 0.05 s.
  world.Destroy(object);
  Frames(10);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(world.Sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, DelayedCallsFireOnceAfterTheirTime) {
  std::vector<int> frames;
  host->InvokeLater(0.1f, [&] { frames.push_back(Time::FrameCount()); });
  host->InvokeLater(0.0f, [&] { frames.push_back(Time::FrameCount()); });
  Frames(10);
  // A delay of 0 still waits for the next frame, and 0.1 s takes five frames of 0.02 s. Each call
  // appears once although ten frames ran.
  EXPECT_EQ(frames, (std::vector<int>{1, 5}));
  host->InvokeLater(0.1f, [&] { frames.push_back(99); });
  // Drops the waiting call, so 99 does not appear and the list keeps its two entries.
  host->CancelInvokes();
  Frames(10);
  EXPECT_EQ(frames.size(), 2u);
}
