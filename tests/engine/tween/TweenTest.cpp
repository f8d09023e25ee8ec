// Eases, tweens, sequences and the tween engine.

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <vector>

using namespace spire;

namespace {

// A world with the tween subsystem; frames of 0.1 s so that tween fractions come out round.
class Tweening : public ::testing::Test {
 protected:
  // The types are registered first, then the subsystem is added that advances the tweens each
  // frame, and last comes the object that most tests animate.
  Tweening() {
    RegisterEngineTypes();
    world_.AddSubsystem<TweenSubsystem>();
    object_ = world_.CreateGameObject("Thing");
  }
  // The time scale is global, so a test that sets it to zero would otherwise freeze scaled tweens
  // in the tests after it.
  ~Tweening() override { Time::SetTimeScale(1); }
  // Advances the world by n frames of dt seconds. With the default step, five frames are half of a
  // one-second tween.
  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) world_.Frame(dt);
  }
  Transform* T() { return object_->transform(); }

  World world_;
  GameObject* object_ = nullptr;
};

}  // namespace

TEST(Ease, ValuesAtStartMiddleAndEnd) {
  struct Case {
    Ease ease;
    float middle;
  };
  // The middle values follow from the formulas at 0.5: in-quad is 0.5² = 0.25, out-quint is 1 -
  // 0.5⁵ = 0.96875 and out-sine is sin 45° = 0.7071068. In-back goes below 0 and out-back above 1
  // by the same amount.
  const Case cases[] = {
      {Ease::Linear, 0.5f},        {Ease::InQuad, 0.25f},       {Ease::OutQuad, 0.75f},
      {Ease::InOutQuad, 0.5f},     {Ease::OutQuint, 0.96875f},  {Ease::InQuint, 0.03125f},
      {Ease::InBack, -0.0876975f}, {Ease::OutBack, 1.0876975f}, {Ease::OutSine, 0.7071068f},
      {Ease::InOutBack, 0.5f},
  };
  for (const auto& c : cases) {
    std::string name(EaseName(c.ease));
    EXPECT_NEAR(EaseValue(c.ease, 0), 0.0f, 1e-6f) << name;
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.middle, 1e-5f) << name;
    EXPECT_NEAR(EaseValue(c.ease, 1), 1.0f, 1e-6f) << name;
  }
}

TEST(Ease, BackEasesLeaveTheRangeOnTheirWay) {
  float highest = 0, lowest = 0;
  for (int i = 0; i <= 100; ++i) {
    // Samples the curve at 101 points, fine enough to come close to its peak without working out
    // where that lies.
    highest = std::max(highest, EaseValue(Ease::OutBack, i / 100.0f));
    lowest = std::min(lowest, EaseValue(Ease::InBack, i / 100.0f));
  }
  EXPECT_GT(highest, 1.09f);  // about 10 % past the end
  EXPECT_LT(lowest, -0.09f);
}

TEST(Ease, NamesRoundTrip) {
  Ease e = Ease::Linear;
  EXPECT_TRUE(EaseFromName("OutBack", e));
  EXPECT_EQ(e, Ease::OutBack);
  // The lookup ignores upper and lower case.
  EXPECT_TRUE(EaseFromName("outquint", e));
  EXPECT_EQ(e, Ease::OutQuint);
  // An unknown name is reported through the return value.
  EXPECT_FALSE(EaseFromName("Bouncy", e));
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST_F(Tweening, MoveReachesItsEaseValuesAtHalfAndEnd) {
  auto t = Tweens::Move(T(), {10, 0, 0}, 1.0f);
  Frames(5);
  // Half-way, out-quad gives 1 - 0.5² = 0.75 of the 10 units.
  EXPECT_NEAR(T()->Position().x, 7.5f, 1e-4f);  // out-quad by default
  Frames(5);
  EXPECT_NEAR(T()->Position().x, 10.0f, 1e-5f);
  EXPECT_TRUE(t->IsComplete());
  EXPECT_FALSE(Tweens::IsTweening(T()));

  auto back = Tweens::LocalMove(T(), {0, 0, 0}, 1.0f);
  // Chosen after the tween was created but before its first frame, so it shapes the whole run.
  back->SetEase(Ease::OutBack);
  Frames(5);
  EXPECT_NEAR(T()->LocalPosition().x, 10.0f * (1 - 1.0876975f), 1e-3f);  // overshoots past 0
}

TEST_F(Tweening, StartValueIsTakenWhenTheTweenStarts) {
  auto t = Tweens::Scale(T(), 2.0f, 0.5f);
  t->SetEase(Ease::Linear).SetDelay(0.3f);
  Frames(2);
  T()->SetLocalScale({0, 0, 0});  // moved before the delay ran out
  Frames(3);                      // 0.5 s: 0.2 s into the tween
  // The tween is 0.2 / 0.5 = 0.4 of the way from 0 to 2, which is 0.8. Had it taken the start
  // scale of 1 at creation, the result would be 1.4.
  EXPECT_NEAR(T()->LocalScale().y, 0.8f, 1e-4f);
}

TEST_F(Tweening, UnscaledTweenRunsAtTimeScaleZeroAndScaledDoesNot) {
  GameObject* other = world_.CreateGameObject("Other");
  Tweens::Scale(T(), 2.0f, 1.0f)->SetEase(Ease::Linear);
  Tweens::Scale(other->transform(), 2.0f, 1.0f)->SetEase(Ease::Linear).SetUnscaled();
  // Set after both tweens exist, so the scaled one must follow the time scale of each frame and
  // not the one at its creation.
  Time::SetTimeScale(0);
  Frames(5);
  EXPECT_NEAR(T()->LocalScale().x, 1.0f, 1e-6f);
  EXPECT_NEAR(other->transform()->LocalScale().x, 1.5f, 1e-4f);
}

TEST_F(Tweening, KillStopsWithoutCompletion) {
  int completed = 0;
  auto t = Tweens::Move(T(), {10, 0, 0}, 1.0f);
  t->OnComplete([&] { ++completed; });
  Frames(3);
  float x = T()->Position().x;
  // Kill by target returns how many tweens it ended.
  EXPECT_EQ(Tweens::Kill(T()), 1);
  Frames(10);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(t->IsActive());
  // The object stays where the tween was stopped and neither returns nor jumps to the end.
  EXPECT_FLOAT_EQ(T()->Position().x, x);

  // Killing with completion jumps to the end and completes once.
  auto u = Tweens::Move(T(), {-5, 0, 0}, 1.0f);
  u->OnComplete([&] { ++completed; });
  Frames(1);
  u->Kill(true);
  Frames(3);
  // The count comes from the second tween alone, and the frames after the kill must not raise it
  // again.
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(T()->Position().x, -5.0f);
}

TEST_F(Tweening, DestroyedTargetEndsItsTweensQuietly) {
  int completed = 0;
  auto t = Tweens::Move(T(), {10, 0, 0}, 0.5f);
  t->OnComplete([&] { ++completed; });
  Frames(1);
  // The object must not be touched after this, so the checks below read only the tween and the
  // counter.
  world_.Destroy(object_);
  Frames(10);
  EXPECT_FALSE(t->IsActive());
  EXPECT_EQ(completed, 0);
}

TEST_F(Tweening, RestartLoopsBeginAgainFromTheStart) {
  int completed = 0;
  std::vector<float> atLoopEnds;
  auto t = Tweens::LocalMove(T(), {1, 0, 0}, 0.5f);
  t->SetEase(Ease::Linear).SetLoops(3, LoopType::Restart).OnComplete([&] { ++completed; });
  Frames(2);  // 0.2 s
  // 0.2 s of a 0.5 s loop is 0.4 of the way from 0 to 1.
  EXPECT_NEAR(T()->LocalPosition().x, 0.4f, 1e-4f);
  Frames(4);  // 0.6 s: 0.1 s into the second loop, started over from 0
  EXPECT_NEAR(T()->LocalPosition().x, 0.2f, 1e-4f);
  EXPECT_EQ(completed, 0);
  Frames(9);  // 1.5 s: three loops done
  EXPECT_EQ(completed, 1);
  // The last loop does not jump back: the object rests at the end value.
  EXPECT_NEAR(T()->LocalPosition().x, 1.0f, 1e-5f);
}

TEST_F(Tweening, YoyoRunsBackEveryOtherLoop) {
  auto t = Tweens::LocalMove(T(), {1, 0, 0}, 0.5f);
  t->SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  Frames(7);  // 0.2 s into the way back
  // The first loop ends at 0.5 s with x = 1, and 0.2 s back gives 1 - 0.4 = 0.6.
  EXPECT_NEAR(T()->LocalPosition().x, 0.6f, 1e-4f);
  Frames(10);
  // With an even number of loops a yoyo finishes where it began.
  EXPECT_NEAR(T()->LocalPosition().x, 0.0f, 1e-5f);
  EXPECT_TRUE(t->IsComplete());
}

TEST_F(Tweening, CompletionCallbacksChainEndlessPulses) {
  // Grow, then shrink, then grow again: each tween starts the next from its completion.
  int pulses = 0;
  // Both are declared before either is assigned, because each lambda captures the other by
  // reference.
  std::function<void()> grow, shrink;
  grow = [&] { Tweens::Scale(T(), 2.0f, 0.2f)->OnComplete(shrink); };
  shrink = [&] {
    ++pulses;
    Tweens::Scale(T(), 1.0f, 0.2f)->OnComplete(grow);
  };
  // Called only once both functions are filled in, since grow passes shrink on as its completion
  // callback.
  grow();
  Frames(20);  // 2 s: five pulses of 0.4 s
  // A pulse is counted when growing ends, at 0.2, 0.6, 1.0, 1.4 and 1.8 s. A frame lost at each
  // handover would make the count fall short.
  EXPECT_EQ(pulses, 5);
  // The chain never ends by itself, and its callbacks refer to locals of this test, while the
  // world belongs to the fixture and outlives them.
  world_.GetSubsystem<TweenSubsystem>()->Engine().KillAll();
}

TEST_F(Tweening, CustomValueTweenAndFixedStart) {
  float value = 3;
  // The getter supplies the start value of 3, so half-way to 5 is 4.
  auto t = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 5.0f, 1.0f);
  t->SetEase(Ease::Linear);
  Frames(5);
  EXPECT_NEAR(value, 4.0f, 1e-4f);
  float seen = -1;
  // This form takes its start as an argument: a tenth of the way from 10 to 20 is 11.
  Tweens::Value(10, 20, 1.0f, [&](float v) { seen = v; })->SetEase(Ease::Linear);
  Frames(1);
  EXPECT_NEAR(seen, 11.0f, 1e-4f);
}

TEST_F(Tweening, WaitForCompletionResumesASequence) {
  class Waiter : public Component {
   public:
    std::vector<std::string> log;
    Sequence Run(TweenPtr t) {
      log.push_back("start");
      // Suspends the sequence until the tween has ended, while the world keeps running frames.
      co_await t->WaitForCompletion();
      log.push_back("done");
    }
  };
  auto* waiter = object_->AddComponent<Waiter>();
  auto t = Tweens::Scale(T(), 0.0f, 0.3f);
  waiter->StartSequence(waiter->Run(t));
  Frames(2);
  EXPECT_EQ(waiter->log, (std::vector<std::string>{"start"}));
  // The tween ends at 0.3 s, so checking at 0.4 s leaves a frame for the sequence to resume.
  Frames(2);
  EXPECT_EQ(waiter->log, (std::vector<std::string>{"start", "done"}));
}

TEST_F(Tweening, SequenceRunsInOrderAndEachStepStartsWhereTheLastEnded) {
  std::vector<std::string> order;
  auto seq = Tweens::Sequence();
  auto first = Tweens::LocalMove(T(), {1, 0, 0}, 0.5f);
  first->SetEase(Ease::Linear).OnComplete([&] { order.push_back("first"); });
  auto second = Tweens::LocalMove(T(), {1, 2, 0}, 0.5f);
  second->SetEase(Ease::Linear).OnComplete([&] { order.push_back("second"); });
  auto grow = Tweens::Scale(T(), 3.0f, 0.5f);
  grow->SetEase(Ease::Linear);
  // Join starts grow together with second, so it adds no length: 0.5 + 0.5 + 0.2 = 1.2 s. The
  // callback takes no time either.
  seq->Append(first)
      .AppendCallback([&] { order.push_back("between"); })
      .Append(second)
      .Join(grow)
      .AppendInterval(0.2f);
  seq->OnComplete([&] { order.push_back("sequence"); });
  EXPECT_FLOAT_EQ(seq->Duration(), 1.2f);

  Frames(3);  // 0.3 s: only the first moves
  EXPECT_NEAR(T()->LocalPosition().x, 0.6f, 1e-4f);
  EXPECT_NEAR(T()->LocalPosition().y, 0.0f, 1e-6f);
  EXPECT_NEAR(T()->LocalScale().x, 1.0f, 1e-6f);
  Frames(5);  // 0.8 s: second and grow together, 0.3 s in
  // Second must read its start when its turn comes. With a start taken at creation, x would run
  // from 0 again and be 0.6 here.
  EXPECT_NEAR(T()->LocalPosition().x, 1.0f, 1e-4f);
  EXPECT_NEAR(T()->LocalPosition().y, 1.2f, 1e-4f);
  // 0.3 s of 0.5 s is 0.6 of the way from 1 to 3, which gives 2.2.
  EXPECT_NEAR(T()->LocalScale().x, 2.2f, 1e-4f);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "between"}));
  Frames(4);  // 1.2 s
  // The closing interval counts as part of the sequence, so its own completion comes last, 0.2 s
  // after second.
  EXPECT_EQ(order, (std::vector<std::string>{"first", "between", "second", "sequence"}));
  EXPECT_FALSE(Tweens::IsTweening(T()));
}

TEST_F(Tweening, KillByTargetStopsASequenceThatMovesIt) {
  int completed = 0;
  auto seq = Tweens::Sequence();
  seq->Append(Tweens::Scale(T(), 0.9f, 0.1f)).Append(Tweens::Scale(T(), 1.0f, 0.1f));
  seq->OnComplete([&] { ++completed; });
  Frames(1);
  EXPECT_TRUE(Tweens::IsTweening(T()));
  // The sequence counts as one, although two tweens inside it act on the target.
  EXPECT_EQ(Tweens::Kill(T()), 1);
  Frames(5);
  EXPECT_EQ(completed, 0);
  // The first step had just finished at 0.9, and the second one must not bring the scale back to
  // 1.
  EXPECT_NEAR(T()->LocalScale().x, 0.9f, 1e-5f);
}

TEST_F(Tweening, SequenceLoopsRestartFromTheStartValues) {
  auto seq = Tweens::Sequence();
  auto leg1 = Tweens::LocalMove(T(), {1, 0, 0}, 0.2f);
  auto leg2 = Tweens::LocalMove(T(), {1, 1, 0}, 0.2f);
  leg1->SetEase(Ease::Linear);
  leg2->SetEase(Ease::Linear);
  seq->Append(leg1).Append(leg2);
  seq->SetLoops(2, LoopType::Restart);
  Frames(3);  // half-way up the second leg
  // At 0.3 s the first leg is done and the second is 0.1 s into its 0.2 s.
  EXPECT_NEAR(T()->LocalPosition().y, 0.5f, 1e-4f);
  Frames(2);  // 0.1 s into the second pass: back on the first leg, from its start
  // The second pass begins at 0.4 s and must put back the height that the second leg had changed.
  EXPECT_NEAR(T()->LocalPosition().y, 0.0f, 1e-5f);
  EXPECT_NEAR(T()->LocalPosition().x, 0.5f, 1e-4f);
  // 0.9 s is past the two passes of 0.4 s each.
  Frames(4);
  EXPECT_NEAR(T()->LocalPosition().y, 1.0f, 1e-5f);
  EXPECT_TRUE(seq->IsComplete());
}

TEST_F(Tweening, MaterialFloatTweensANamedProperty) {
  auto iris = Material::Create(nullptr, "Iris");
  iris->SetFloat("_Radius", 1);
  auto t = Tweens::MaterialFloat(iris, "_Radius", 0, 0.5f);
  Frames(1);
  // The value runs from 1 to 0 and 0.1 s of 0.5 s is 0.2 of the time. Out-quad gives 1 - 0.8² =
  // 0.36 there, which leaves 0.64.
  EXPECT_NEAR(iris->GetFloat("_Radius"), 1 - EaseValue(kDefaultEase, 0.2f), 1e-5f);
  // A material can be asked about by its address, just as a transform can.
  EXPECT_TRUE(Tweens::IsTweening(iris.get()));
  Frames(4);
  EXPECT_NEAR(iris->GetFloat("_Radius"), 0.0f, 1e-6f);
  EXPECT_TRUE(t->IsComplete());

  // Nobody keeps the material any more: its tween ends quietly.
  auto gone = Material::Create(nullptr, "Gone");
  auto u = Tweens::MaterialFloat(gone, "_Radius", 1, 1.0f);
  // Drops the test's only reference. The tween must not keep the material alive, or it would still
  // be active after the next frame.
  gone.reset();
  Frames(1);
  EXPECT_FALSE(u->IsActive());
}
