// Play, cross-fades, normalised time, transitions and parameters of the animator.

#include "AnimationTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Resources.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

using namespace spire;
using namespace animtest;

namespace {

// Drives the animator's state machine in 0.02 s steps and checks the current and next state,
// normalised time, fades, transitions and parameters. The fixture gives its tests a fresh animator
// on a one-layer controller with a 1 s loop, a 2 s loop, a 0.8 s one-shot and a state without a
// clip. A request made through Play or CrossFade waits for the next update, so tests ask, step and
// then look. The tests outside the fixture load controllers from assets or build them in code to
// cover conditions, triggers, exit times and reactivation.
class StateMachine : public ::testing::Test {
 protected:
  void SetUp() override {
    // The first entry is the state the animator starts in. The lengths differ so that a step of
    // 0.02 s gives a different share in each state: 0.02, 0.01 and 0.025.
    controller_ = SimpleController({{"Locomotion.Idle", MakeClip("Idle", 1.0f, true)},
                                    {"Climb.Braced", MakeClip("Braced", 2.0f, true)},
                                    {"Climb.Hop Up", MakeClip("HopUp", 0.8f, false)},
                                    {"Empty", nullptr}});
    animator_ = MakeAnimated(w_.world, controller_);
  }
  void Steps(int n) { w_.Frames(n); }
  std::string Current() const { return animator_->GetCurrentStateInfo(0).Name(); }
  std::string Next() const { return animator_->GetNextStateInfo(0).Name(); }

  AnimWorld w_;
  std::shared_ptr<AnimatorController> controller_;
  // Belongs to the object in w_. That member is declared first, so it is destroyed after the
  // controller pointer.
  Animator* animator_ = nullptr;
};

}  // namespace

TEST_F(StateMachine, StartsInTheDefaultState) {
  // No update has run yet, so the default state is already in place once the animator is set up.
  EXPECT_EQ(Current(), "Locomotion.Idle");
  EXPECT_FALSE(animator_->IsInTransition(0));
  EXPECT_EQ(animator_->PlayingClipCount(0), 1);
}

TEST_F(StateMachine, StateNamesMatchFullLayerQualifiedOrShort) {
  animator_->Play("Climb.Braced");
  Steps(1);
  AnimatorStateInfo info = animator_->GetCurrentStateInfo(0);
  EXPECT_TRUE(info.IsName("Climb.Braced"));
  EXPECT_TRUE(info.IsName("Base Layer.Climb.Braced"));
  EXPECT_TRUE(info.IsName("Braced"));
  EXPECT_FALSE(info.IsName("Climb.Hop Up"));
  // The group part of a name is not a state name, even with the layer in front.
  EXPECT_FALSE(info.IsName("Base Layer.Climb"));
  EXPECT_TRUE(info.loop);
  EXPECT_FLOAT_EQ(info.length, 2.0f);
}

TEST_F(StateMachine, RequestsTakeEffectAtTheNextUpdate) {
  animator_->Play("Climb.Braced");
  EXPECT_EQ(Current(), "Locomotion.Idle");
  Steps(1);
  EXPECT_EQ(Current(), "Climb.Braced");
  // The update that starts a state also plays its first step.
  EXPECT_NEAR(animator_->GetCurrentStateInfo(0).normalizedTime, 0.02f / 2.0f, 1e-6f);
}

TEST_F(StateMachine, CrossFadeKeepsTheOldStateCurrentUntilItEnds) {
  animator_->CrossFade("Climb.Braced", 0.2f);
  // The fade starts in this update. Until it ends the old state counts as current and the new one
  // as next, and both clips play.
  Steps(1);
  EXPECT_TRUE(animator_->IsInTransition(0));
  EXPECT_EQ(Current(), "Locomotion.Idle");
  EXPECT_EQ(Next(), "Climb.Braced");
  EXPECT_EQ(animator_->PlayingClipCount(0), 2);
  Steps(8);  // 0.18 s
  EXPECT_EQ(Current(), "Locomotion.Idle");
  Steps(1);  // 0.2 s: the fade is over
  EXPECT_FALSE(animator_->IsInTransition(0));
  EXPECT_EQ(Current(), "Climb.Braced");
  // With no fade running there is no next state, and the info says so instead of repeating the
  // last one.
  EXPECT_FALSE(animator_->GetNextStateInfo(0).IsValid());
  EXPECT_EQ(animator_->PlayingClipCount(0), 1);
  // The new state started at 0 when the fade began and played on during it.
  EXPECT_NEAR(animator_->GetCurrentStateInfo(0).normalizedTime, 0.2f / 2.0f, 1e-5f);
}

TEST_F(StateMachine, SecondRequestReplacesARunningFade) {
  animator_->CrossFade("Climb.Braced", 0.2f);
  // 0.1 s in, the first fade is half done.
  Steps(5);
  animator_->CrossFade("Climb.Hop Up", 0.2f);
  Steps(1);
  // Braced is dropped without ever becoming current. The new fade runs from Idle, the state that
  // was current all along.
  EXPECT_EQ(Current(), "Locomotion.Idle");
  EXPECT_EQ(Next(), "Climb.Hop Up");
  EXPECT_NEAR(animator_->GetNextStateInfo(0).normalizedTime, 0.02f / 0.8f, 1e-5f);
  // Ten steps since the second request make the full 0.2 s, so the replacement does not inherit
  // the first fade's progress.
  Steps(9);
  EXPECT_EQ(Current(), "Climb.Hop Up");
}

TEST_F(StateMachine, TwoRequestsBeforeAnUpdateOnlyTheLastCounts) {
  animator_->CrossFade("Climb.Braced", 0.2f);
  animator_->CrossFade("Climb.Hop Up", 0.2f);
  // Neither request has been acted on before this update, so the earlier one leaves no trace.
  Steps(1);
  EXPECT_EQ(Next(), "Climb.Hop Up");
}

TEST_F(StateMachine, FadeToTheSameStateDoesNotRestartIt) {
  animator_->Play("Climb.Braced");
  // Leaves Braced at 10 * 0.02 / 2 = 0.1, clearly apart from the 0.01 a restart would show.
  Steps(10);
  float before = animator_->GetCurrentStateInfo(0).normalizedTime;
  animator_->CrossFade("Climb.Braced", 0.2f);
  Steps(1);
  EXPECT_FALSE(animator_->IsInTransition(0));
  // One ordinary step of 0.02 / 2. The request neither restarted the state nor began a fade to
  // itself.
  EXPECT_NEAR(animator_->GetCurrentStateInfo(0).normalizedTime, before + 0.01f, 1e-5f);
  // Fading to the state that is already being faded to changes nothing either.
  animator_->CrossFade("Climb.Hop Up", 0.2f);
  Steps(3);
  float nextTime = animator_->GetNextStateInfo(0).normalizedTime;
  animator_->CrossFade("Climb.Hop Up", 0.2f);
  Steps(1);
  // The time into the next state grows by one step of 0.025. A restarted fade would have fallen
  // back to 0.025 in total.
  EXPECT_NEAR(animator_->GetNextStateInfo(0).normalizedTime, nextTime + 0.02f / 0.8f, 1e-5f);
  // The caller restarts a state by asking for an offset.
  animator_->Play("Climb.Braced", 0, 0.0f);
  Steps(1);
  // An explicit offset of 0 restarts Braced although it is still the current state, and the first
  // step is played at once.
  EXPECT_NEAR(animator_->GetCurrentStateInfo(0).normalizedTime, 0.01f, 1e-5f);
}

TEST_F(StateMachine, FadeBackToTheCurrentStateCancelsTheFade) {
  animator_->CrossFade("Climb.Braced", 0.2f);
  Steps(3);
  animator_->CrossFade("Locomotion.Idle", 0.2f);
  Steps(1);
  // The fade ends immediately, without fading back over another 0.2 s.
  EXPECT_FALSE(animator_->IsInTransition(0));
  EXPECT_EQ(Current(), "Locomotion.Idle");
}

TEST_F(StateMachine, ZeroSecondFadeSwitchesAtOnce) {
  animator_->CrossFade("Climb.Braced", 0.0f);
  Steps(1);
  EXPECT_EQ(Current(), "Climb.Braced");
  EXPECT_FALSE(animator_->IsInTransition(0));
}

TEST_F(StateMachine, NormalisedTimeReachesPointNineExactlyOnItsStep) {
  // Hop Up lasts 0.8 s: 0.9 of it is 0.72 s, the 36th step of 0.02 s.
  animator_->Play("Climb.Hop Up");
  // Looks at the fractional part, as a caller would to ask whether a play-through is nearly over.
  // The comparison has no tolerance.
  auto finished = [&] {
    AnimatorStateInfo info = animator_->GetCurrentStateInfo(0);
    float t = info.normalizedTime;
    return t - std::floor(t) >= 0.9f;
  };
  Steps(35);
  // 35 steps give 0.7 / 0.8 = 0.875.
  EXPECT_FALSE(finished());
  Steps(1);
  // 0.72 / 0.8 is 0.9 exactly on paper. Rounding that built up over the steps could leave it just
  // short and delay the answer by a step.
  EXPECT_TRUE(finished());
  EXPECT_FALSE(animator_->GetCurrentStateInfo(0).loop);
  // It goes on growing past 1 (the clip holds its last pose).
  Steps(10);
  EXPECT_NEAR(animator_->GetCurrentStateInfo(0).normalizedTime, 46 * 0.02f / 0.8f, 1e-5f);
  EXPECT_FALSE(finished());  // 1.15: the fractional part starts again
}

TEST_F(StateMachine, LoopingStateWrapsItsFractionalPart) {
  Steps(75);  // Idle: 1 s loop
  float t = animator_->GetCurrentStateInfo(0).normalizedTime;
  // The reported time does not wrap itself: 75 steps read 1.5, one whole loop and a half.
  EXPECT_NEAR(t, 1.5f, 1e-5f);
  EXPECT_TRUE(animator_->GetCurrentStateInfo(0).loop);
}

TEST_F(StateMachine, EmptyStatePlaysNoClip) {
  animator_->Play("Empty");
  Steps(1);
  EXPECT_EQ(Current(), "Empty");
  EXPECT_EQ(animator_->PlayingClipCount(0), 0);
  // Without a clip the state still reports a length of 1, so normalised time has something to be
  // measured against.
  EXPECT_FLOAT_EQ(animator_->GetCurrentStateInfo(0).length, 1.0f);
}

TEST_F(StateMachine, UnknownStatesAndParametersAreLoggedOnce) {
  LogCapture log;
  animator_->Play("Climb.Nowhere");
  animator_->Play("Climb.Nowhere");
  animator_->SetFloat("Speed", 1);
  // Reading an unknown parameter gives 0 and adds no second report to the one from setting it.
  EXPECT_FLOAT_EQ(animator_->GetFloat("Speed"), 0.0f);
  Steps(1);
  // The refused requests leave the animator in the state it was in.
  EXPECT_EQ(Current(), "Locomotion.Idle");
  EXPECT_EQ(log.Count("has no state \"Climb.Nowhere\""), 1);
  EXPECT_EQ(log.Count("has no parameter \"Speed\""), 1);
}

TEST_F(StateMachine, SpeedScalesTime) {
  animator_->SetSpeed(2);
  Steps(10);
  // 10 steps are 0.2 s, doubled to 0.4 s of the 1 s clip.
  EXPECT_NEAR(animator_->GetCurrentStateInfo(0).normalizedTime, 0.4f, 1e-5f);
}

TEST(AnimatorTransitions, ControllerFileDrivesTransitions) {
  AnimWorld w;
  auto controller = Resources::Load<AnimatorController>("Animators/Test/Hero");
  ASSERT_TRUE(controller);
  Animator* a = MakeAnimated(w.world, controller);
  EXPECT_TRUE(a->GetBool("Grounded"));  // declared default
  EXPECT_EQ(a->LayerCount(), 2);
  EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 0.0f);

  // A float condition starts a 0.2 s fade.
  a->SetFloat("Forward", 1);
  w.Frames(1);
  EXPECT_EQ(a->GetNextStateInfo(0).Name(), "Locomotion.Move");
  // Ten more frames are the whole 0.2 s fade, counted from the frame after the one that started
  // it.
  w.Frames(10);
  EXPECT_EQ(a->GetCurrentStateInfo(0).Name(), "Locomotion.Move");

  // A trigger fires an any-state transition once and is used up by it.
  a->SetTrigger("Jump");
  w.Frames(1);
  EXPECT_EQ(a->GetNextStateInfo(0).Name(), "Air.Jump");
  // The trigger is used up when the transition starts, not when its fade ends, so it cannot fire
  // the same transition again meanwhile.
  EXPECT_FALSE(a->GetBool("Jump"));
  // The frame that took the trigger started the fade but does not count as a step of Jump. These
  // five do, which is why they are added to the total below.
  w.Frames(5);
  EXPECT_EQ(a->GetCurrentStateInfo(0).Name(), "Air.Jump");

  // The exit-time transition waits for the whole clip (0.8 s), then switches at once.
  int steps = 0;
  // The limit keeps a transition that never fires from hanging the test. The count below then
  // fails instead.
  while (a->GetCurrentStateInfo(0).IsName("Air.Jump") && steps < 100) {
    w.Frames(1);
    ++steps;
  }
  EXPECT_EQ(a->GetCurrentStateInfo(0).Name(), "Locomotion.Idle");
  // Jump played 5 steps (0.1 s) during its fade; its clip lasts 40 steps.
  EXPECT_EQ(steps + 5, 40);
}

TEST(AnimatorTransitions, ExitTimeHoldsBackAConditionUntilReached) {
  AnimWorld w;
  auto c = std::make_shared<AnimatorController>();
  int layer = c->AddLayer("Base Layer");
  int go = c->AddParameter("Go", AnimatorParameterType::Bool);
  Motion m;
  m.kind = Motion::Kind::Clip;
  // A and B share one clip, so the test has to tell them apart by state name.
  m.clip = c->AddClip(MakeClip("A", 1.0f, true));
  int a = c->AddState(layer, "A", m);
  int b = c->AddState(layer, "B", m);
  AnimatorTransition t;
  t.from = a;
  t.to = b;
  t.hasExitTime = true;
  t.exitTime = 0.5f;
  // The condition and the exit time both have to hold before the transition fires.
  t.conditions.push_back({go, ConditionMode::If, 0});
  c->AddTransition(layer, t);
  // Called once the layer, states and transitions are complete, and before an animator uses the
  // controller.
  c->Finish();
  Animator* anim = MakeAnimated(w.world, c);
  // True from the start, so the exit time alone holds the transition back.
  anim->SetBool("Go", true);
  w.Frames(24);  // 0.48
  EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("A"));
  w.Frames(1);  // passes 0.5 of the loop
  // B is already current and not merely next, so this transition switches without a fade.
  EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("B"));

  // A looping state offers the exit once per play-through: a condition that comes late waits
  // for the next pass.
  anim->Play("A", 0, 0.0f);
  // Cleared before any update, so A runs past its exit point at 0.5 with the condition unmet.
  anim->SetBool("Go", false);
  w.Frames(30);  // 0.6
  anim->SetBool("Go", true);
  w.Frames(20);  // 1.0
  // The condition has been true since 0.6, but 0.5 had gone by. A check for "time is at least 0.5"
  // would have left A already.
  EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("A"));
  w.Frames(25);  // 1.5
  EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("B"));
}

TEST(AnimatorTransitions, CameraMoveEndsInItsRestingState) {
  AnimWorld w;
  auto controller = Resources::Load<AnimatorController>("Animators/Test/Camera");
  ASSERT_TRUE(controller);
  Animator* a = MakeAnimated(w.world, controller, AnimatorUpdateMode::Normal);
  a->Play("CameraToIdle", 0, 0.0f);
  w.Frames(1);
  EXPECT_EQ(a->GetCurrentStateInfo(0).Name(), "CameraToIdle");
  // The clip goes from 20 to 10 in 0.5 s, so the first step covers 0.04 of it and ends at 19.6.
  EXPECT_NEAR(a->transform()->Position().y, 20 - 10 * (0.02f / 0.5f), 1e-4f);
  w.Frames(24);  // 0.5 s
  EXPECT_EQ(a->GetCurrentStateInfo(0).Name(), "CameraIdle");
  // The switch came at the end of the move. This further frame lets the resting state set its own
  // pose, which has to match where the move stopped.
  w.Frames(1);
  EXPECT_NEAR(a->transform()->Position().y, 10.0f, 1e-5f);
}

TEST(AnimatorParameters, DampedFloatFollowsCriticalDamping) {
  AnimWorld w;
  auto c = Resources::Load<AnimatorController>("Animators/Test/Hero");
  Animator* a = MakeAnimated(w.world, c);
  float reference = 0, velocity = 0;
  for (int i = 0; i < 30; ++i) {
    // The value moves at the call itself by the time step passed in, so no frames are needed. The
    // animator keeps the damping velocity between calls, as the reference does in its own
    // variable.
    a->SetFloat("Forward", 1.0f, 0.1f, 0.02f);
    reference =
        Mathf::SmoothDamp(reference, 1.0f, velocity, 0.1f, std::numeric_limits<float>::infinity(), 0.02f);
    // Stops at the first step that differs, since later ones would differ as a consequence.
    ASSERT_FLOAT_EQ(a->GetFloat("Forward"), reference) << "step " << i;
  }
  EXPECT_GT(a->GetFloat("Forward"), 0.95f);  // most of the way after three smoothing times
  EXPECT_LE(a->GetFloat("Forward"), 1.0f);   // and it never overshoots
  // Setting at once drops the damping velocity.
  a->SetFloat("Forward", 0.0f);
  // Value and target are both 0, so nothing but velocity left over from the climb could move the
  // result.
  a->SetFloat("Forward", 0.0f, 0.1f, 0.02f);
  EXPECT_FLOAT_EQ(a->GetFloat("Forward"), 0.0f);
}

TEST(AnimatorParameters, WrongKindIsRefused) {
  AnimWorld w;
  Animator* a = MakeAnimated(w.world, Resources::Load<AnimatorController>("Animators/Test/Hero"));
  LogCapture log;
  a->SetBool("Forward", true);
  // The refused call leaves the float at 0 and does not turn true into 1.
  EXPECT_FLOAT_EQ(a->GetFloat("Forward"), 0.0f);
  EXPECT_TRUE(log.Contains("is not a bool or trigger parameter"));
}

TEST(AnimatorController, BadTransitionsAreSkipped) {
  LogCapture log;
  // Four transitions: one to a missing state, one testing a float as if it were a bool, one with
  // nothing to trigger it, and a good one. Skipping the first three must not cost the last.
  auto doc = nlohmann::json::parse(R"({
    "parameters": [{"name": "F", "type": "float"}, {"name": "B", "type": "bool"}],
    "layers": [{"name": "Base Layer", "states": [{"name": "A"}, {"name": "B"}],
      "transitions": [
        {"from": "A", "to": "Missing", "conditions": [{"parameter": "B"}]},
        {"from": "A", "to": "B", "conditions": [{"parameter": "F", "mode": "if"}]},
        {"from": "A", "to": "B"},
        {"from": "A", "to": "B", "conditions": [{"parameter": "B", "mode": "ifNot"}]}
      ]}]
  })");
  auto c = AnimatorController::FromJson(doc, "Animators/Bad");
  ASSERT_TRUE(c);
  // Must hold before the next line takes the first transition.
  ASSERT_EQ(c->layers[0].transitions.size(), 1u);
  EXPECT_EQ(c->layers[0].transitions[0].conditions[0].mode, ConditionMode::IfNot);
  EXPECT_TRUE(log.Contains("names a missing state"));
  EXPECT_TRUE(log.Contains("has a bad condition"));
  EXPECT_TRUE(log.Contains("neither conditions nor an exit time"));
}

TEST(AnimatorLifecycle, ComesBackInItsDefaultStateAfterDeactivation) {
  AnimWorld w;
  auto c = Resources::Load<AnimatorController>("Animators/Test/Screen");
  Animator* a = MakeAnimated(w.world, c, AnimatorUpdateMode::Normal);
  a->SetBool("Hide", true);
  w.Frames(10);
  EXPECT_EQ(a->GetCurrentStateInfo(0).Name(), "Hide");
  a->gameObject()->SetActive(false);
  w.Frames(3);
  a->gameObject()->SetActive(true);
  // No frame has run since reactivation, so the default state is back as soon as the object is
  // active.
  EXPECT_EQ(a->GetCurrentStateInfo(0).Name(), "Show");
  // Parameters return to their defaults too. With Hide still true the animator would head straight
  // back to the Hide state.
  EXPECT_FALSE(a->GetBool("Hide"));
  EXPECT_NEAR(a->GetCurrentStateInfo(0).normalizedTime, 0.0f, 1e-6f);
}
