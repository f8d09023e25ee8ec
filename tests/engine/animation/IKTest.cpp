// Two-bone IK, the animator's IK pass, bone lookup and the body position.

#include "AnimationTestSupport.h"

#include "engine/animation/TwoBoneIK.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

using namespace spire;
using namespace animtest;

namespace {

// Sets goals from the test in the IK pass and records which layers asked.
class IKDriver : public Component {
 public:
  // One entry for each IK callback, in the order they came, so a test can see which layers ran the
  // pass and how often.
  std::vector<int> layers;
  // May stay empty, in which case the layers are still recorded. It is called for each layer with
  // an IK pass, so a test that wants one layer has to check the index.
  std::function<void(Animator&, int)> onIK;
  // Needs an Animator on the same object, which it hands to the test's function so that goals are
  // set from inside the pass.
  void OnAnimatorIK(int layer) override {
    layers.push_back(layer);
    if (onIK) onIK(*GetComponent<Animator>(), layer);
  }
};

// Builds two layers whose states have no motion, so the bones stay in their bound pose and any
// movement comes from IK. The base layer runs the IK pass in both variants, the upper one on
// request.
std::shared_ptr<AnimatorController> IKController(bool ikOnUpper) {
  auto c = std::make_shared<AnimatorController>();
  int base = c->AddLayer("Base Layer");
  int upper = c->AddLayer("Upper", 1);
  c->AddState(base, "Idle", Motion{});
  c->AddState(upper, "Empty", Motion{});
  c->layers[base].ikPass = true;
  c->layers[upper].ikPass = ikOnUpper;
  c->Finish();
  return c;
}

// Distance of `p` from the line through a and b, signed along `side`.
float SideOfLine(Vector3 p, Vector3 a, Vector3 b, Vector3 side) {
  // Needs a and b to be apart, as the line's direction comes from their difference.
  Vector3 axis = (b - a).Normalized();
  // Removes the part of p - a that runs along the line and leaves the perpendicular offset. With a
  // at the origin, b at (0, -0.4, 0) and p at (0, -0.3, -0.1), the part along the line is 0.3 and
  // the offset is (0, 0, -0.1). For a side of -z the result is +0.1.
  Vector3 off = (p - a) - axis * Vector3::Dot(p - a, axis);
  return Vector3::Dot(off, side);
}

}  // namespace

TEST(TwoBoneIK, ReachableGoalIsMetWithTheBendTowardThePole) {
  // Two bones of 0.3 in a straight line. The start pose has no bend of its own, so the side of the
  // bend has to come from the pole.
  const Vector3 root(0, 0, 0), mid(0, -0.3f, 0), end(0, -0.6f, 0);
  struct Case {
    Vector3 target, pole;
  };
  // The targets lie about 0.45, 0.37 and 0.1 from the root, all within the reach of 0.6.
  const Case cases[] = {
      {{0, -0.4f, 0.2f}, {0, -0.3f, -1}},
      {{0.3f, -0.2f, 0.1f}, {0, 1, 0}},
      {{0, -0.1f, 0}, {1, 0, 0}},  // folded tight
  };
  for (const auto& c : cases) {
    TwoBonePose pose = TwoBoneIK::Solve(root, mid, end, c.target, c.pole);
    EXPECT_LT(Vector3::Distance(pose.end, c.target), 0.001f);
    EXPECT_NEAR(Vector3::Distance(root, pose.mid), 0.3f, 1e-5f);  // bones keep their lengths
    EXPECT_NEAR(Vector3::Distance(pose.mid, pose.end), 0.3f, 1e-4f);
    // A positive offset means the middle joint left the root-to-target line on the pole's side. A
    // mirrored solution would pass the distance checks and fail here.
    EXPECT_GT(SideOfLine(pose.mid, root, c.target, (c.pole - root).Normalized()), 0.0f);
  }
}

TEST(TwoBoneIK, UnreachableGoalStraightensTowardIt) {
  // The goal is 2 away and the chain reaches 0.6, so the end should stop at 0.6 on the z axis with
  // the middle joint halfway.
  TwoBonePose pose = TwoBoneIK::Solve({0, 0, 0}, {0, -0.3f, 0}, {0, -0.6f, 0}, {0, 0, 2}, {0, -1, 0});
  EXPECT_NEAR(pose.end.z, 0.6f, 1e-4f);
  EXPECT_NEAR(pose.end.y, 0.0f, 1e-4f);
  EXPECT_NEAR(pose.mid.z, 0.3f, 1e-3f);
  // Looser than the checks on the end, because a small bend hardly shortens the chain: 0.005 off
  // the line costs less than 0.0001 of reach.
  EXPECT_NEAR(pose.mid.y, 0.0f, 0.01f);
}

TEST(TwoBoneIK, AppliedToTransformsKeepsTheHandsRotation) {
  World world;
  GameObject* upper = world.CreateGameObject("Upper");
  // Each bone is a child of the one before, so turning the upper bone carries the lower one and
  // the hand with it.
  GameObject* lower = world.CreateGameObject("Lower", upper->transform());
  GameObject* hand = world.CreateGameObject("Hand", lower->transform());
  lower->transform()->SetLocalPosition({0, -0.3f, 0});
  hand->transform()->SetLocalPosition({0, -0.3f, 0});
  // Taken before solving. The parents' turns would change the hand's world rotation unless Apply
  // puts it back.
  Quaternion handRotation = hand->transform()->Rotation();
  const Vector3 target(0, -0.5f, 0.1f);
  TwoBoneIK::Apply(*upper->transform(), *lower->transform(), *hand->transform(), target, {0, 0, -1}, 0);
  EXPECT_EQ(hand->transform()->Position(), Vector3(0, -0.6f, 0));  // weight 0: untouched
  // The same call at full weight. It starts from the straight chain, since weight 0 changed
  // nothing.
  TwoBoneIK::Apply(*upper->transform(), *lower->transform(), *hand->transform(), target, {0, 0, -1}, 1);
  EXPECT_LT(Vector3::Distance(hand->transform()->Position(), target), 0.001f);
  EXPECT_LT(lower->transform()->Position().z, 0.0f);  // the elbow went back, toward the pole
  EXPECT_LT(Quaternion::Angle(hand->transform()->Rotation(), handRotation), 0.01f);
}

TEST(AnimatorIK, FindsTheHumanoidBones) {
  AnimWorld w;
  GameObject* hero = MakeHumanoid(w.world);
  auto* a = hero->AddComponent<Animator>();
  a->SetController(IKController(false));
  EXPECT_TRUE(a->IsHuman());
  // An assertion that stops the test, as the next line dereferences the bone.
  ASSERT_NE(a->GetBoneTransform(HumanBone::RightHand), nullptr);
  EXPECT_EQ(a->GetBoneTransform(HumanBone::RightHand)->gameObject()->Name(), "RightHand");
  EXPECT_EQ(a->GetBoneTransform(HumanBone::Head)->Parent()->gameObject()->Name(), "Neck");
  EXPECT_NEAR(a->BodyPosition().y, 1.0f, 1e-6f);
  EXPECT_EQ(HumanBoneFromName("LeftFoot"), HumanBone::LeftFoot);
  EXPECT_EQ(HumanBoneFromName("Tail"), std::nullopt);
}

TEST(AnimatorIK, HandGoalIsMetAndWeightZeroKeepsTheAnimatedPose) {
  AnimWorld w;
  GameObject* hero = MakeHumanoid(w.world);
  // Moving and turning the hero makes world and local space differ, so a goal read in the wrong
  // space would miss the grip.
  hero->transform()->SetPosition({5, 0, 0});
  hero->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  auto* a = hero->AddComponent<Animator>();
  a->SetUpdateMode(AnimatorUpdateMode::AnimatePhysics);
  a->SetController(IKController(true));
  auto* driver = hero->AddComponent<IKDriver>();
  Transform* hand = a->GetBoneTransform(HumanBone::RightHand);
  Transform* shoulder = a->GetBoneTransform(HumanBone::RightUpperArm);
  // Read before any update. With no clips in the controller, this bound pose is also what the
  // animation yields later.
  const Vector3 animatedHand = hand->Position();
  // A grip in front of the chest, well within reach.
  const Vector3 grip = shoulder->Position() + hero->transform()->Forward() * 0.35f + Vector3(0, -0.2f, 0);

  Vector3 seenAnimated;
  float weight = 1;
  // Captures by reference, so changing the weight further down affects the following updates
  // without a new callback.
  driver->onIK = [&](Animator& anim, int layer) {
    // Layer 1 runs its IK pass too, so the callback comes twice per update. The goal is set for
    // the base layer alone.
    if (layer != 0) return;
    seenAnimated = anim.AnimatedIKPosition(IKGoal::RightHand);
    EXPECT_EQ(anim.GetIKPositionWeight(IKGoal::RightHand), 0.0f);  // every update starts clean
    anim.SetIKPosition(IKGoal::RightHand, grip);
    anim.SetIKPositionWeight(IKGoal::RightHand, weight);
  };
  w.Frames(1);
  // One frame is one physics step here, so each layer asked once, the base layer first.
  EXPECT_EQ(driver->layers, (std::vector<int>{0, 1}));
  EXPECT_LT(Vector3::Distance(seenAnimated, animatedHand), 1e-5f);
  EXPECT_LT(Vector3::Distance(hand->Position(), grip), 0.001f);
  // The next update starts again from the animated pose: the goal is met again, not overshot.
  w.Frames(1);
  EXPECT_LT(Vector3::Distance(hand->Position(), grip), 0.001f);
  EXPECT_LT(Vector3::Distance(seenAnimated, animatedHand), 1e-5f);

  // The goal position is still set in the callback. Weight 0 alone has to leave the hand where the
  // animation put it.
  weight = 0;
  w.Frames(1);
  EXPECT_LT(Vector3::Distance(hand->Position(), animatedHand), 1e-5f);
}

TEST(AnimatorIK, UnreachableFootGoalStraightensTheLeg) {
  AnimWorld w;
  GameObject* hero = MakeHumanoid(w.world);
  auto* a = hero->AddComponent<Animator>();
  a->SetUpdateMode(AnimatorUpdateMode::AnimatePhysics);
  a->SetController(IKController(false));
  auto* driver = hero->AddComponent<IKDriver>();
  Transform* hip = a->GetBoneTransform(HumanBone::LeftUpperLeg);
  // About 3 from the hip, far beyond the 0.9 leg, and off the axes so the direction check means
  // something.
  const Vector3 far = hip->Position() + Vector3(0, -0.5f, 3);
  driver->onIK = [&](Animator& anim, int) {
    anim.SetIKPosition(IKGoal::LeftFoot, far);
    anim.SetIKPositionWeight(IKGoal::LeftFoot, 1);
  };
  w.Frames(1);
  Vector3 foot = a->GetBoneTransform(HumanBone::LeftFoot)->Position();
  Vector3 toGoal = (far - hip->Position()).Normalized();
  EXPECT_NEAR(Vector3::Distance(foot, hip->Position()), 0.9f, 1e-3f);  // fully stretched
  // A dot product above 0.9999 keeps the leg within about 0.8 degrees of the line to the goal.
  EXPECT_GT(Vector3::Dot((foot - hip->Position()).Normalized(), toGoal), 0.9999f);
}

TEST(AnimatorIK, HintBendsTheElbowItsWay) {
  AnimWorld w;
  GameObject* hero = MakeHumanoid(w.world);
  auto* a = hero->AddComponent<Animator>();
  a->SetUpdateMode(AnimatorUpdateMode::AnimatePhysics);
  a->SetController(IKController(false));
  auto* driver = hero->AddComponent<IKDriver>();
  Transform* shoulder = a->GetBoneTransform(HumanBone::LeftUpperArm);
  // Straight below the shoulder and nearer than the arm's full length, so the elbow has to bend
  // and could go to any side. The hint decides which.
  const Vector3 target = shoulder->Position() + Vector3(0, -0.45f, 0);
  const Vector3 outward = shoulder->Position() + Vector3(-1, -0.2f, 0);
  driver->onIK = [&](Animator& anim, int) {
    anim.SetIKPosition(IKGoal::LeftHand, target);
    anim.SetIKPositionWeight(IKGoal::LeftHand, 1);
    anim.SetIKHintPosition(IKHint::LeftElbow, outward);
    // The hint has a weight of its own, apart from the hand goal's.
    anim.SetIKHintPositionWeight(IKHint::LeftElbow, 1);
  };
  w.Frames(1);
  Vector3 elbow = a->GetBoneTransform(HumanBone::LeftLowerArm)->Position();
  EXPECT_LT(elbow.x, shoulder->Position().x - 0.05f);  // out to the side, where the hint is
  EXPECT_LT(Vector3::Distance(a->GetBoneTransform(HumanBone::LeftHand)->Position(), target), 0.001f);
}

TEST(AnimatorIK, BodyPositionMovesTheHipsAndTheRestFollows) {
  AnimWorld w;
  GameObject* hero = MakeHumanoid(w.world);
  auto* a = hero->AddComponent<Animator>();
  a->SetUpdateMode(AnimatorUpdateMode::AnimatePhysics);
  a->SetController(IKController(false));
  auto* driver = hero->AddComponent<IKDriver>();
  Transform* head = a->GetBoneTransform(HumanBone::Head);
  const Vector3 headBefore = head->Position();
  driver->onIK = [&](Animator& anim, int) {
    // Read afresh in each pass. If the last update's shift were still in it, the offset would grow
    // by 0.3 every time.
    Vector3 body = anim.BodyPosition();
    anim.SetBodyPosition(body + Vector3(0, 0, 0.3f));
  };
  w.Frames(1);
  EXPECT_NEAR(a->GetBoneTransform(HumanBone::Hips)->Position().z, 0.3f, 1e-5f);
  EXPECT_NEAR(head->Position().z, headBefore.z + 0.3f, 1e-5f);
  // Not cumulative: the bones go back to their bound pose each update.
  w.Frames(3);
  // After four updates the hips are still at 0.3. An accumulating shift would have reached 1.2.
  EXPECT_NEAR(a->GetBoneTransform(HumanBone::Hips)->Position().z, 0.3f, 1e-5f);
}

TEST(AnimatorIK, LookAtTurnsTheHeadWithinItsClamp) {
  AnimWorld w;
  GameObject* hero = MakeHumanoid(w.world);
  auto* a = hero->AddComponent<Animator>();
  a->SetUpdateMode(AnimatorUpdateMode::AnimatePhysics);
  a->SetController(IKController(false));
  auto* driver = hero->AddComponent<IKDriver>();
  Transform* head = a->GetBoneTransform(HumanBone::Head);
  // Captured by reference, so the second frame runs the same callback with a tighter limit.
  float clamp = 0;
  driver->onIK = [&](Animator& anim, int) {
    anim.SetLookAtPosition(head->Position() + Vector3(10, 0, 0));  // 90 degrees to the right
    anim.SetLookAtWeight(1, 0, 1, 0, clamp);
  };
  w.Frames(1);
  // With clamp 0 the head makes the full 90 degree turn and faces the target.
  EXPECT_NEAR(Vector3::Angle(head->Forward(), Vector3::Right()), 0.0f, 0.1f);
  clamp = 0.75f;  // at most 45 degrees
  w.Frames(1);
  // The target still asks for 90 degrees, but 0.75 leaves a quarter of the 180 degree range, so
  // the head stops at 45.
  EXPECT_NEAR(Vector3::Angle(head->Forward(), Vector3::Forward()), 45.0f, 0.1f);
}
