// The animator bridge: per-layer requests applied in the next physics tick, layer fades, damped
// parameters and the finished-animation test.

#include "character/AnimatorManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using namespace spire;
using Tolmar::ThirdPersonSystem::AnimatorManager;

namespace {

std::shared_ptr<AnimationClip> MakeClip(const char* name, float length, bool loop) {
  auto c = std::make_shared<AnimationClip>();
  c->name = name;
  c->length = length;
  c->loop = loop;
  return c;
}

// Base layer: "Idle" (loop), "Once" (1 s), "Loop" (1 s, loops), "Other". Layer 1: "Empty", "Wave".
std::shared_ptr<AnimatorController> MakeController() {
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("Forward", AnimatorParameterType::Float);
  c->AddParameter("Turn", AnimatorParameterType::Float);
  c->AddParameter("Horizontal", AnimatorParameterType::Float);
  int base = c->AddLayer("Base Layer", 1);
  // Starts at weight 0, so a test can watch a request bring the layer in.
  int upper = c->AddLayer("Upper", 0);
  auto clipMotion = [&](std::shared_ptr<AnimationClip> clip) {
    Motion m;
    m.kind = Motion::Kind::Clip;
    m.clip = c->AddClip(std::move(clip));
    return m;
  };
  c->AddState(base, "Idle", clipMotion(MakeClip("Idle", 2, true)));
  c->AddState(base, "Once", clipMotion(MakeClip("Once", 1, false)));
  c->AddState(base, "Loop", clipMotion(MakeClip("Loop", 1, true)));
  c->AddState(base, "Other", clipMotion(MakeClip("Other", 1, false)));
  // A default Motion with no clip: the state exists by name, but has nothing to play.
  c->AddState(upper, "Empty", Motion{});
  c->AddState(upper, "Wave", clipMotion(MakeClip("Wave", 1, true)));
  // Called once the parameters, layers and states are all in, before an Animator gets the
  // controller.
  c->Finish();
  return c;
}

// A bare world stepped one physics step per frame; the test advances the animator itself right
// after each frame, as the animation subsystem does after the physics ticks.
struct Rig {
  World world;
  Animator* animator = nullptr;
  AnimatorManager* manager = nullptr;
  static constexpr float kStep = 0.02f;

  Rig() {
    world.MakeCurrent();
    // Deferred, so the animator already has its controller and the manager is in place when the
    // object is activated.
    GameObject* o = world.CreateGameObjectDeferred("Hero");
    animator = o->AddComponent<Animator>();
    animator->SetController(MakeController());
    manager = o->AddComponent<AnimatorManager>();
    world.ActivateTree(o);
  }
  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      // The frame comes first: its physics tick sends the pending request, and Advance then moves
      // the animator by the same step. In the other order a request would show up in the animator
      // one tick later.
      world.Frame(kStep);
      animator->Advance(kStep);
    }
  }
  std::string Current(int layer = 0) const { return animator->GetCurrentStateInfo(layer).Name(); }
  std::string Next(int layer = 0) const { return animator->GetNextStateInfo(layer).Name(); }
};

}  // namespace

TEST(AnimatorManager, RequestWaitsForTheNextPhysicsTickAndTheLastOneWins) {
  Rig rig;
  rig.Tick();
  rig.manager->SetAnimatorState("Once", 0.2f, 0);
  // Replaces the request for "Once" in the layer's slot, as each layer holds one request at a
  // time.
  rig.manager->SetAnimatorState("Other", 0.2f, 0);
  rig.animator->Advance(Rig::kStep);  // no physics tick yet: nothing was sent
  EXPECT_EQ(rig.Current(), "Idle");
  EXPECT_FALSE(rig.animator->IsInTransition(0));

  rig.Tick();
  EXPECT_EQ(rig.Current(), "Idle");
  // One tick is 0.02 s of a 0.2 s fade, so "Idle" is still the current state and "Other" is the
  // one coming in.
  EXPECT_EQ(rig.Next(), "Other");
  bool sawOnce = false;
  // 20 ticks are 0.4 s, twice the length of the fade. Both current and next state are looked at on
  // each tick, so "Once" would be noticed even if it were only being faded in.
  for (int i = 0; i < 20; ++i) {
    rig.Tick();
    sawOnce |= rig.Current() == "Once" || rig.Next() == "Once";
  }
  EXPECT_FALSE(sawOnce);
  EXPECT_EQ(rig.Current(), "Other");  // the 0.2 s fade (in seconds, not a clip fraction) is over
}

TEST(AnimatorManager, RequestIsSentOnceButItsWeightKeepsSmoothing) {
  Rig rig;
  rig.manager->SetAnimatorState("Wave", 0.1f, 1);
  rig.Tick();
  ASSERT_TRUE(rig.manager->m_AnimatorStates[1].has_value());
  // The slot stays filled after the request is sent and only its flag is cleared; the layer weight
  // goes on moving in the ticks that follow.
  EXPECT_FALSE(rig.manager->m_AnimatorStates[1]->doTransition);
  float previous = 0;
  // 25 ticks are 0.5 s, five times the 0.1 s smoothing time. The weight may never drop on the way,
  // and has to be within 0.01 of full at the end.
  for (int i = 0; i < 25; ++i) {
    rig.Tick();
    float w = rig.animator->GetLayerWeight(1);
    EXPECT_GE(w, previous);
    previous = w;
  }
  EXPECT_NEAR(previous, 1.0f, 0.01f);
  EXPECT_EQ(rig.Current(1), "Wave");
}

TEST(AnimatorManager, EmptyFadesTheLayerOutWithoutChangingItsState) {
  Rig rig;
  rig.manager->SetAnimatorState("Wave", 0.05f, 1);
  // 0.6 s at a smoothing time of 0.05 s: the layer is fully in before the fade out begins.
  rig.Tick(30);
  ASSERT_EQ(rig.Current(1), "Wave");
  ASSERT_NEAR(rig.animator->GetLayerWeight(1), 1.0f, 0.01f);

  // The layer does have a state called "Empty", but the request is not played as one: only the
  // weight falls, and "Wave" stays the current state to the end.
  rig.manager->SetAnimatorState("Empty", 0.3f, 1);
  float previous = 1;
  for (int i = 0; i < 15; ++i) {  // 0.3 s
    rig.Tick();
    float w = rig.animator->GetLayerWeight(1);
    EXPECT_LE(w, previous);
    previous = w;
  }
  // Critically damped with a 0.3 s smoothing time: well on its way at 0.3 s, gone by 1 s.
  EXPECT_LT(previous, 0.5f);
  // A critically damped fall follows (1 + 2t/T) * exp(-2t/T). At t = T that is 3 * exp(-2), about
  // 0.41, which lies between the two bounds. A fade that jumped straight to 0 would fail here.
  EXPECT_GT(previous, 0.2f);
  // 15 + 35 ticks make the full second.
  rig.Tick(35);
  EXPECT_LT(rig.animator->GetLayerWeight(1), 0.05f);
  EXPECT_EQ(rig.Current(1), "Wave");
  EXPECT_FALSE(rig.animator->IsInTransition(1));
}

TEST(AnimatorManager, FinishedIsTheLastTenthOfEachPlayThrough) {
  Rig rig;
  struct Case {
    const char* state;
    float time;  // normalised
    bool includeLoop;
    bool finished;
  };
  // The whole part of the time counts the rounds already played and only the fraction decides: 1.9
  // is 0.9 into the second round and finished, 1.05 is just 0.05 into it and not. A looping state
  // counts only when includeLoop is set, and then by the same last tenth.
  const Case cases[] = {
      {"Once", 0.5f, false, false},  {"Once", 0.89f, false, false}, {"Once", 0.9f, false, true},
      {"Once", 0.99f, false, true},  {"Once", 1.05f, false, false}, {"Once", 1.5f, false, false},
      {"Once", 1.9f, false, true},   {"Once", 1.99f, false, true},  {"Once", 2.05f, false, false},
      {"Loop", 0.95f, false, false}, {"Loop", 1.95f, false, false}, {"Loop", 0.95f, true, true},
      {"Loop", 0.5f, true, false},
  };
  for (const Case& c : cases) {
    rig.animator->Play(c.state, 0, c.time);
    // A step of zero length puts the Play into effect without moving the time on, so the state is
    // read at exactly the time asked for.
    rig.animator->Advance(0);
    SCOPED_TRACE(::testing::Message() << c.state << " at " << c.time);
    ASSERT_EQ(rig.Current(), c.state);
    // The cases at 0.89 and 0.9 lie on either side of the limit, so the time has to be right to
    // much better than 0.01 for them to mean anything.
    ASSERT_NEAR(rig.animator->GetCurrentStateInfo(0).normalizedTime, c.time, 1e-4f);
    EXPECT_EQ(rig.manager->HasFinishedAnimation(c.state, 0, c.includeLoop), c.finished);
    // Another state's name is never finished.
    EXPECT_FALSE(rig.manager->HasFinishedAnimation("Other", 0, true));
  }
  // The short form: base layer, loops excluded.
  rig.animator->Play("Loop", 0, 0.95f);
  rig.animator->Advance(0);
  EXPECT_FALSE(rig.manager->HasFinishedAnimation("Loop"));
  EXPECT_FALSE(rig.manager->HasFinishedAnimation("Loop", 7, true));  // no such layer
}

TEST(AnimatorManager, NonLoopingStatePlayedInStepsIsSeenFinishedNearItsEnd) {
  Rig rig;
  rig.manager->SetAnimatorState("Once", 0, 0);
  int firstFinished = -1;
  // 60 ticks are 1.2 s of a 1 s clip. The finished window, 0.9 to 1.0, is open for only about five
  // of them, so whoever waits for the end has to ask on every tick.
  for (int i = 1; i <= 60; ++i) {
    rig.Tick();
    if (firstFinished < 0 && rig.manager->HasFinishedAnimation("Once")) firstFinished = i;
  }
  // Started on tick 1 with no fade: 0.9 of a 1 s clip is 45 steps later.
  EXPECT_GE(firstFinished, 45);
  // The two spare ticks leave room for the start tick and for rounding at the 0.9 limit.
  EXPECT_LE(firstFinished, 47);
  EXPECT_FALSE(rig.manager->HasFinishedAnimation("Once"));  // past 1.05: the window has closed
}

TEST(AnimatorManager, ParametersAreDampedOverThePhysicsStep) {
  Rig rig;
  rig.manager->SetForwardParameter(1);  // the default damping, m_TransitionDuration
  // SmoothDamp keeps its speed in this variable. It starts at 0, as a parameter that has not moved
  // yet does, and is set back to 0 below so that the first result does not carry over into the
  // second.
  float velocity = 0;
  float expected =
      Mathf::SmoothDamp(0, 1, velocity, 0.1f, std::numeric_limits<float>::infinity(), Time::FixedDeltaTime());
  // No tick has run: the call itself makes one damping step and writes the result to the animator.
  EXPECT_NEAR(rig.animator->GetFloat("Forward"), expected, 1e-5f);
  rig.manager->SetTurnParameter(0.5f, 0.3f);
  velocity = 0;
  expected = Mathf::SmoothDamp(0, 0.5f, velocity, 0.3f, std::numeric_limits<float>::infinity(),
                               Time::FixedDeltaTime());
  EXPECT_NEAR(rig.animator->GetFloat("Turn"), expected, 1e-5f);
  // This setter does not damp: the full value is there at once.
  rig.manager->SetFloatParameter("Horizontal", -0.75f);
  EXPECT_FLOAT_EQ(rig.animator->GetFloat("Horizontal"), -0.75f);
}

TEST(AnimatorManager, LayerOutOfRangeIsRefused) {
  Rig rig;
  LogCapture log;
  // The controller has layers 0 and 1, so 4 and -1 miss at either end. Each refusal logs a message
  // and leaves the slots empty.
  rig.manager->SetAnimatorState("Wave", 0.1f, 4);
  rig.manager->SetAnimatorState("Wave", 0.1f, -1);
  EXPECT_EQ(log.Count("out of range"), 2);
  for (const auto& slot : rig.manager->m_AnimatorStates) EXPECT_FALSE(slot.has_value());
}
