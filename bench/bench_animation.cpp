// Cost of one physics-mode animator update of a humanoid: a 2D blend tree of five clips
// cross-fading into a clip state, every bone animated, and an IK pass that sets all four limb
// goals and a look-at. Also the tween engine with many running tweens.

#include "HumanoidRig.h"

#include "engine/Engine.h"
#include "engine/animation/AnimationSubsystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

using namespace spire;
using spire::testing::MakeHumanoid;

namespace {

// Every bone swings through five keys; the hips bob; the root walks forward.
std::shared_ptr<AnimationClip> BodyClip(const std::string& name, float phase) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->length = 1.0f;
  clip->loop = true;
  // The curves are matched to bones by name, so each one takes its bone name from the humanoid
  // table that the loop index runs through.
  for (int b = 0; b < kHumanBoneCount; ++b) {
    ClipCurve curve;
    curve.bone = std::string(HumanBoneName(static_cast<HumanBone>(b)));
    curve.property = ClipProperty::LocalRotation;
    curve.curve = AnimationCurve(3, CurveValueKind::Euler);
    for (int k = 0; k < 5; ++k) {
      // The keys fall at 0, 0.25, 0.5, 0.75 and 1, so the fifth lands exactly on the clip length.
      // A whole sine turn separates the first from the last, which gives both the same angle and
      // lets the loop close without a jump.
      float t = k * 0.25f;
      // With phase 0 the five angles are about 0, 20, 0, -20 and 0. Another phase shifts this
      // wave, so clips built with different phases hold different poses at the same time.
      float a = 20.0f * std::sin((t + phase) * 6.2831853f);
      curve.curve.AddKey(t, Vector4(a, 0.3f * a, 0, 0));
    }
    clip->curves.push_back(std::move(curve));
  }
  ClipCurve hips;
  hips.bone = "Hips";
  hips.property = ClipProperty::LocalPosition;
  hips.curve = AnimationCurve(3, CurveValueKind::Plain, CurveInterpolation::Smooth);
  // The heights run 1, 1.05, 1, 1.05, 1: two bobs per loop, with equal ends.
  for (int k = 0; k < 5; ++k) hips.curve.AddKey(k * 0.25f, Vector4(0, 1 + 0.05f * (k % 2), 0, 0));
  clip->curves.push_back(std::move(hips));
  // Unlike the bone curves, the root curve does not return to its start. It gains one unit along z
  // per pass, which gives root motion something to extract.
  clip->rootPosition.AddKey(0, Vector4());
  clip->rootPosition.AddKey(1, Vector4(0, 0, 1, 0));
  return clip;
}

std::shared_ptr<AnimatorController> HeroController() {
  auto c = std::make_shared<AnimatorController>();
  int layer = c->AddLayer("Base Layer");
  c->AddParameter("Horizontal", AnimatorParameterType::Float);
  c->AddParameter("Forward", AnimatorParameterType::Float);
  Motion blend;
  blend.kind = Motion::Kind::Blend2D;
  blend.parameterX = "Horizontal";
  blend.parameterY = "Forward";
  // The centre and one point on each side of it, in the order of the child clips; the array must
  // keep as many entries as the loop below reads.
  const Vector2 positions[] = {{0, 0}, {0, 1}, {1, 0}, {-1, 0}, {0, -1}};
  for (int i = 0; i < 5; ++i)
    blend.children.push_back({c->AddClip(BodyClip("Move" + std::to_string(i), 0.1f * i)), 0, positions[i]});
  c->AddState(layer, "Locomotion.Move", blend);
  Motion braced;
  braced.kind = Motion::Kind::Clip;
  braced.clip = c->AddClip(BodyClip("Braced", 0.5f));
  c->AddState(layer, "Climb.Braced", braced);
  // Set for both variants of the benchmark; what differs between them is whether a component sets
  // goals.
  c->layers[layer].ikPass = true;
  c->Finish();
  return c;
}

class GoalSetter : public Component {
 public:
  void OnAnimatorIK(int) override {
    Animator* a = GetComponent<Animator>();
    Vector3 p = transform()->Position();
    const IKGoal goals[] = {IKGoal::LeftHand, IKGoal::RightHand, IKGoal::LeftFoot, IKGoal::RightFoot};
    // Offsets in the order of the goals array, hands before feet. They are added to the hero's
    // position without his rotation, so they follow him as he moves but stay aligned to the world
    // axes.
    const Vector3 targets[] = {
        {-0.25f, 1.9f, 0.3f}, {0.25f, 1.9f, 0.3f}, {-0.1f, 0.3f, 0.2f}, {0.1f, 0.4f, 0.25f}};
    for (int i = 0; i < 4; ++i) {
      a->SetIKPosition(goals[i], p + targets[i]);
      a->SetIKPositionWeight(goals[i], 1);
      a->SetIKRotation(goals[i], Quaternion::Euler(10, 0, 0));
      a->SetIKRotationWeight(goals[i], 0.5f);
    }
    a->SetLookAtPosition(p + Vector3(1, 1.7f, 3));
    a->SetLookAtWeight(1, 0.3f, 1);
    // The shift is relative to the body position reported in this call, so it displaces the
    // animated pose instead of pinning the body to a fixed place.
    Vector3 body = a->BodyPosition();
    a->SetBodyPosition(body + Vector3(0, 0, 0.05f));
  }
};

void BM_HumanoidPhysicsUpdate(benchmark::State& state) {
  const bool ik = state.range(0) != 0;
  RegisterEngineTypes();
  World world;
  world.AddSubsystem<AnimationSubsystem>();
  GameObject* hero = MakeHumanoid(world);
  auto* animator = hero->AddComponent<Animator>();
  animator->SetUpdateMode(AnimatorUpdateMode::AnimatePhysics);
  animator->SetApplyRootMotion(true);
  animator->SetController(HeroController());
  if (ik) hero->AddComponent<GoalSetter>();
  animator->Play("Locomotion.Move");
  // The point (0.3, 0.6) lies inside the triangle of the centre, forward and right clips, since
  // 0.3 + 0.6 is below 1. Those three and the clip faded in make the four that the check after the
  // loop asks for.
  animator->SetFloat("Horizontal", 0.3f);
  animator->SetFloat("Forward", 0.6f);
  animator->Advance(0.02f);
  // A fade that outlasts the benchmark: both states play every update.
  animator->CrossFade("Climb.Braced", 1e6f);
  // Takes the first update of the fade out of the measurement.
  animator->Advance(0.02f);
  for (auto _ : state) {
    // The target equals the value set before the loop, so the call adds its own cost without
    // asking for a different blend.
    animator->SetFloat("Forward", 0.6f, 0.1f, 0.02f);
    animator->Advance(0.02f);
    benchmark::DoNotOptimize(animator->DeltaPosition());
  }
  if (!animator->IsInTransition(0) || animator->PlayingClipCount(0) < 4)
    state.SkipWithError("the fade is not running");
  state.SetLabel(ik ? "blend tree + fade + IK" : "blend tree + fade");
}
BENCHMARK(BM_HumanoidPhysicsUpdate)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_TweenEngineUpdate(benchmark::State& state) {
  RegisterEngineTypes();
  World world;
  auto* tweens = world.AddSubsystem<TweenSubsystem>();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    GameObject* o = world.CreateGameObject("T");
    // Endless yoyo loops keep every tween running, so each iteration has the same n tweens to
    // update however long the measurement lasts.
    Tweens::LocalMove(o->transform(), {0, 1, 0}, 1.0f)->SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBack);
  }
  // Drives the tween engine directly instead of through a world frame, so the ticking of the
  // objects stays out of the time.
  for (auto _ : state) tweens->Engine().Update(1.0f / 60, 1.0f / 60);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenEngineUpdate)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
