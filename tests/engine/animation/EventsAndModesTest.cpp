// Clip events on the animator's object, update modes, and the subsystem's bookkeeping.

#include "AnimationTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

using namespace spire;
using namespace animtest;

namespace {

std::shared_ptr<AnimationClip> MarkedClip(bool loop) {
  auto clip = MakeClip("Marked", 1.0f, loop);
  clip->AddEvent({0.0f, "OnMark", std::string("start")});
  // An integer argument, which shows up as "5" in the marker's list of strings.
  clip->AddEvent({0.5f, "OnMark", 5});
  return clip;
}

}  // namespace

TEST(AnimatorEvents, FireOncePerPassWithTheirArgument) {
  AnimWorld w;
  Animator* a = MakeAnimated(w.world, SimpleController({{"Marked", MarkedClip(true)}}));
  // The marker can be added after the animator is set up, because the start event goes out in the
  // first update and not before.
  auto* marker = a->gameObject()->AddComponent<Marker>();
  w.Frames(1);
  EXPECT_EQ(marker->marks, (std::vector<std::string>{"start"}));
  w.Frames(24);  // 0.5 s
  EXPECT_EQ(marker->marks, (std::vector<std::string>{"start", "5"}));
  w.Frames(25);  // 1.0 s: the loop's start is passed again
  w.Frames(25);  // 1.5 s
  EXPECT_EQ(marker->marks, (std::vector<std::string>{"start", "5", "start", "5"}));
}

TEST(AnimatorEvents, AStepThatJumpsOverAnEventStillFiresIt) {
  AnimWorld w;
  Animator* a = MakeAnimated(w.world, SimpleController({{"Marked", MarkedClip(false)}}));
  auto* marker = a->gameObject()->AddComponent<Marker>();
  // Advancing the animator directly allows steps of any size. This one covers 0 to 0.3 and fires
  // the start event.
  a->Advance(0.3f);
  a->Advance(0.4f);  // 0.3 .. 0.7 passes 0.5
  // Runs from 0.7 to 1.1, past the end of a clip that does not loop, so neither event comes again.
  a->Advance(0.4f);
  EXPECT_EQ(marker->marks, (std::vector<std::string>{"start", "5"}));
}

TEST(AnimatorEvents, EventsWithoutReceiverAreReportedOnce) {
  AnimWorld w;
  LogCapture log;
  MakeAnimated(w.world, SimpleController({{"Marked", MarkedClip(true)}}));
  // 2 s of a 1 s loop pass the two events at least four times, yet the log holds one report.
  w.Frames(100);
  EXPECT_EQ(log.Count("no receiver for animation event \"OnMark\""), 1);
}

TEST(AnimatorUpdateModes, EachModeUsesItsClock) {
  AnimWorld w;
  // With a 10 s clip, normalised time times 10 reads directly as seconds, and the test stays well
  // inside the first play-through.
  auto controller = SimpleController({{"Idle", MakeClip("Idle", 10.0f, true)}});
  Animator* physics = MakeAnimated(w.world, controller, AnimatorUpdateMode::AnimatePhysics);
  Animator* frame = MakeAnimated(w.world, controller, AnimatorUpdateMode::Normal);
  Animator* unscaled = MakeAnimated(w.world, controller, AnimatorUpdateMode::UnscaledTime);
  auto time = [](Animator* a) { return a->GetCurrentStateInfo(0).normalizedTime * 10.0f; };
  // A 0.05 s frame runs two physics steps and leaves 0.01 s for the next.
  w.world.Frame(0.05f);
  EXPECT_NEAR(time(physics), 0.04f, 1e-5f);
  EXPECT_NEAR(time(frame), 0.05f, 1e-5f);
  EXPECT_NEAR(time(unscaled), 0.05f, 1e-5f);
  // At scale 0 the physics and normal clocks stop, while the unscaled one adds another 0.05 s and
  // reaches 0.10.
  Time::SetTimeScale(0);
  w.world.Frame(0.05f);
  EXPECT_NEAR(time(physics), 0.04f, 1e-5f);
  EXPECT_NEAR(time(frame), 0.05f, 1e-5f);
  EXPECT_NEAR(time(unscaled), 0.10f, 1e-5f);
  Time::SetTimeScale(1);
}

TEST(AnimatorUpdateModes, DisabledOrInactiveAnimatorsStandStill) {
  AnimWorld w;
  Animator* a = MakeAnimated(w.world, SimpleController({{"Idle", MakeClip("Idle", 10.0f, true)}}));
  w.Frames(2);
  a->SetEnabled(false);
  w.Frames(5);
  // The two frames before disabling played 0.04 s of 10 s, which is 0.004. The five after it add
  // nothing.
  EXPECT_NEAR(a->GetCurrentStateInfo(0).normalizedTime, 0.004f, 1e-6f);
  // The object goes inactive before the component is enabled again, so this part tests an enabled
  // animator on an inactive object.
  a->gameObject()->SetActive(false);
  a->SetEnabled(true);
  w.Frames(5);
  EXPECT_NEAR(a->GetCurrentStateInfo(0).normalizedTime, 0.004f, 1e-6f);
  // Back in play it starts over, as a fresh animator would.
  a->gameObject()->SetActive(true);
  // One step from zero is 0.02 / 10 = 0.002. Carrying on from the old time would give 0.006.
  w.Frames(1);
  EXPECT_NEAR(a->GetCurrentStateInfo(0).normalizedTime, 0.002f, 1e-6f);
}

TEST(AnimatorUpdateModes, DestroyedAnimatorsLeaveTheSubsystem) {
  AnimWorld w;
  // Both animators share one controller but keep their own playback time, so removing the first
  // must not disturb the second.
  auto controller = SimpleController({{"Idle", MakeClip("Idle", 1.0f, true)}});
  Animator* a = MakeAnimated(w.world, controller);
  Animator* b = MakeAnimated(w.world, controller);
  w.world.Destroy(a->gameObject());
  w.Frames(3);
  EXPECT_NEAR(b->GetCurrentStateInfo(0).normalizedTime, 0.06f, 1e-5f);
}
