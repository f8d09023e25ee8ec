// Root motion: applied to the object in its facing, blended during fades, or handed to a
// component that handles it.

#include "AnimationTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

#include <gtest/gtest.h>

using namespace spire;
using namespace animtest;

namespace {

// Takes the root motion itself, as the character core does.
class MoveHandler : public Component {
 public:
  Vector3 total;
  float yaw = 0;
  int calls = 0;
  bool HandlesAnimatorMove() const override { return true; }
  void OnAnimatorMove() override {
    auto* a = GetComponent<Animator>();
    total += a->DeltaPosition();
    yaw += a->DeltaRotation().EulerAngles().y;
    ++calls;
  }
};

}  // namespace

TEST(RootMotion, RiseMovesTheObjectByTheClipsHeight) {
  AnimWorld w;
  Animator* a = MakeAnimated(w.world, SimpleController({{"Idle", nullptr}, {"Rise", RiseClip(1.5f, 0.8f)}}));
  a->SetApplyRootMotion(true);
  a->transform()->SetPosition({2, 3, 4});
  a->Play("Rise");
  w.Frames(40);  // 0.8 s
  EXPECT_NEAR(a->transform()->Position().y, 4.5f, 0.001f);
  EXPECT_NEAR(a->transform()->Position().x, 2.0f, 1e-5f);
  w.Frames(10);  // the clip is over: no more motion
  EXPECT_NEAR(a->transform()->Position().y, 4.5f, 0.001f);
  EXPECT_EQ(a->DeltaPosition(), Vector3());
}

TEST(RootMotion, FollowsTheObjectsFacing) {
  AnimWorld w;
  Animator* a = MakeAnimated(w.world, SimpleController({{"Walk", ForwardClip("Walk", 1.0f, 1.0f, true)}}));
  a->SetApplyRootMotion(true);
  a->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  w.Frames(50);  // one play-through: 1 m along the object's forward, which is world +x
  Vector3 p = a->transform()->Position();
  EXPECT_NEAR(p.x, 1.0f, 0.001f);
  EXPECT_NEAR(p.z, 0.0f, 0.001f);
  EXPECT_NEAR(a->Velocity().x, 1.0f, 0.001f);
}

TEST(RootMotion, YawTurnsTheObject) {
  AnimWorld w;
  auto turn = MakeClip("Turn", 1.0f, false);
  turn->rootYaw.AddKey(0, 0.0f);
  turn->rootYaw.AddKey(1, 90.0f);
  Animator* a = MakeAnimated(w.world, SimpleController({{"Turn", turn}}));
  a->SetApplyRootMotion(true);
  w.Frames(50);
  EXPECT_NEAR(Quaternion::Angle(a->transform()->Rotation(), Quaternion::Euler(0, 90, 0)), 0.0f, 0.05f);
}

TEST(RootMotion, FadeBlendsTheDeltasOfBothStates) {
  AnimWorld w;
  // 1 m/s forward against 1 m/s to the right; the fade lasts 10 steps.
  auto right = MakeClip("Right", 1.0f, true);
  right->rootPosition.AddKey(0, Vector4());
  right->rootPosition.AddKey(1, Vector4(1, 0, 0, 0));
  Animator* a =
      MakeAnimated(w.world, SimpleController({{"Fwd", ForwardClip("Fwd", 1, 1, true)}, {"Right", right}}));
  a->SetApplyRootMotion(true);
  a->CrossFade("Right", 0.2f);
  w.Frames(1);
  // The first step of the fade: weight 0.02 / 0.2 on the new state.
  EXPECT_NEAR(a->DeltaPosition().x, 0.02f * 0.1f, 1e-6f);
  EXPECT_NEAR(a->DeltaPosition().z, 0.02f * 0.9f, 1e-6f);
  w.Frames(9);
  // Over the fade the weights ran 0.1, 0.2 ... 1.0 on the new state: 5.5 steps of it.
  Vector3 p = a->transform()->Position();
  EXPECT_NEAR(p.x, 0.02f * 5.5f, 1e-5f);
  EXPECT_NEAR(p.z, 0.02f * 4.5f, 1e-5f);
}

TEST(RootMotion, HandlerGetsTheDeltasAndTheObjectStays) {
  AnimWorld w;
  Animator* a = MakeAnimated(w.world, SimpleController({{"Rise", RiseClip(1.5f, 0.8f)}}));
  a->SetApplyRootMotion(true);
  auto* handler = a->gameObject()->AddComponent<MoveHandler>();
  w.Frames(40);
  EXPECT_EQ(a->transform()->Position(), Vector3());
  EXPECT_EQ(handler->calls, 40);
  EXPECT_NEAR(handler->total.y, 1.5f, 0.001f);
  // A disabled handler no longer takes it: the animator moves the object again.
  handler->SetEnabled(false);
  a->Play("Rise", 0, 0.0f);
  w.Frames(40);
  EXPECT_NEAR(a->transform()->Position().y, 1.5f, 0.001f);
}

TEST(RootMotion, WithoutApplyTheObjectStaysButDeltasAreReported) {
  AnimWorld w;
  Animator* a = MakeAnimated(w.world, SimpleController({{"Walk", ForwardClip("Walk", 1.0f, 1.0f, true)}}));
  w.Frames(1);
  EXPECT_EQ(a->transform()->Position(), Vector3());
  EXPECT_NEAR(a->DeltaPosition().z, 0.02f, 1e-6f);
}

TEST(RootMotion, BlendTreeMovesByTheWeightedClips) {
  AnimWorld w;
  auto controller = Resources::Load<AnimatorController>("Animators/Test/Hero");
  Animator* a = MakeAnimated(w.world, controller);
  a->SetApplyRootMotion(true);
  // Halfway between idle (2 s, no root motion) and walking forward (1 s, 1 m): 0.5 each.
  a->SetFloat("Forward", 0.5f);
  a->Play("Locomotion.Move");
  w.Frames(1);
  // The state's length is the weighted 1.5 s, so the walk clip covers 0.02 / 1.5 of its metre
  // per step, at half weight.
  EXPECT_NEAR(a->DeltaPosition().z, 0.5f * (0.02f / 1.5f), 1e-6f);
}
