// Blend tree weights, pose blending across states and layers, masks, and component properties.

#include "AnimationTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <gtest/gtest.h>

using namespace spire;
using namespace animtest;

namespace {

// BlendTree writes one weight per child through a plain pointer, so the result must have the size
// of the children before the call.
std::vector<float> Weights1D(std::vector<float> thresholds, float value) {
  std::vector<BlendChild> children;
  // The clip index is 0 throughout because no clip is played; the threshold is what sets the
  // children apart.
  for (float t : thresholds) children.push_back({0, t, {}});
  std::vector<float> w(children.size());
  BlendTree::Weights1D(children, value, w.data());
  return w;
}

std::vector<float> Weights2D(std::vector<Vector2> positions, Vector2 value) {
  std::vector<BlendChild> children;
  // Here the position sets the children apart, and the threshold stays 0.
  for (Vector2 p : positions) children.push_back({0, 0, p});
  std::vector<float> w(children.size());
  BlendTree::Weights2D(children, value, w.data());
  return w;
}

void ExpectWeights(const std::vector<float>& got, const std::vector<float>& want, const std::string& what) {
  // Leaves the helper when the sizes differ, before the loop could index past the end of the
  // shorter list.
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << what << " child " << i;
}

}  // namespace

TEST(BlendTree, OneDimensionalWeights) {
  struct Case {
    float value;
    std::vector<float> want;
  };
  const std::vector<float> thresholds = {-1, 0, 1, 3};
  // Between two thresholds the weights are linear: 2.5 lies three quarters of the way from 1 to 3,
  // so these two children get 0.25 and 0.75. Beyond either end, as with -5 and 9, the outermost
  // child takes everything.
  const Case cases[] = {
      {-5, {1, 0, 0, 0}},         {-1, {1, 0, 0, 0}}, {-0.25f, {0.25f, 0.75f, 0, 0}}, {0, {0, 1, 0, 0}},
      {0.5f, {0, 0.5f, 0.5f, 0}}, {1, {0, 0, 1, 0}},  {2.5f, {0, 0, 0.25f, 0.75f}},   {9, {0, 0, 0, 1}},
  };
  for (const auto& c : cases)
    ExpectWeights(Weights1D(thresholds, c.value), c.want, "value " + std::to_string(c.value));
}

TEST(BlendTree, TwoDimensionalWeightsAtAndBetweenSamples) {
  // Idle in the middle; forward, right, left and back around it.
  const std::vector<Vector2> cross = {{0, 0}, {0, 1}, {1, 0}, {-1, 0}, {0, -1}};
  struct Case {
    Vector2 value;
    std::vector<float> want;
  };
  // Between the middle and a sample on an axis, the distance is the share: at (-0.25, 0) the left
  // child gets 0.25 and the middle one keeps 0.75.
  const Case cases[] = {
      {{0, 0}, {1, 0, 0, 0, 0}},
      {{0, 1}, {0, 1, 0, 0, 0}},
      {{1, 0}, {0, 0, 1, 0, 0}},
      {{0, 0.5f}, {0.5f, 0.5f, 0, 0, 0}},
      {{-0.25f, 0}, {0.75f, 0, 0, 0.25f, 0}},
      {{0, 2}, {0, 1, 0, 0, 0}},  // beyond a sample: that sample alone
  };
  for (const auto& c : cases)
    ExpectWeights(Weights2D(cross, c.value), c.want,
                  "at " + std::to_string(c.value.x) + "," + std::to_string(c.value.y));

  // Between forward and right the two share and the weights always sum to 1.
  std::vector<float> w = Weights2D(cross, {0.5f, 0.5f});
  float sum = 0;
  for (float x : w) sum += x;
  EXPECT_NEAR(sum, 1.0f, 1e-6f);
  // The point is equally far from forward and right, so they must match. Their exact share is left
  // open apart from the lower limit on the next line, while the two samples on the far side get
  // nothing.
  EXPECT_NEAR(w[1], w[2], 1e-6f);
  EXPECT_GT(w[1], 0.2f);
  EXPECT_NEAR(w[3], 0.0f, 1e-6f);
  EXPECT_NEAR(w[4], 0.0f, 1e-6f);
}

TEST(BlendTree, StateBlendsItsClipsPoses) {
  AnimWorld w;
  auto c = std::make_shared<AnimatorController>();
  int layer = c->AddLayer("Base Layer");
  c->AddParameter("Speed", AnimatorParameterType::Float);
  Motion m;
  m.kind = Motion::Kind::Blend1D;
  m.parameterX = "Speed";
  // With heights 0 and 2 at thresholds 0 and 1, the child's height is twice the speed: 0.25 gives
  // 0.5 and 1 gives 2.
  m.children = {{c->AddClip(PoseClip("Low", {0, 0, 0})), 0, {}},
                {c->AddClip(PoseClip("High", {0, 2, 0})), 1, {}}};
  c->AddState(layer, "Move", m);
  c->Finish();
  Animator* a = MakeAnimated(w.world, c);
  Transform* body = a->transform()->Find("Body");
  a->SetFloat("Speed", 0.25f);
  // A new parameter value shows in the pose after the next frame.
  w.Frames(1);
  EXPECT_NEAR(body->LocalPosition().y, 0.5f, 1e-5f);
  a->SetFloat("Speed", 1);
  w.Frames(1);
  EXPECT_NEAR(body->LocalPosition().y, 2.0f, 1e-5f);
}

TEST(PoseBlending, FadeBlendsPosesAndUnanimatedPropertiesReturnToRest) {
  AnimWorld w;
  // This clip animates the scale alone and "Up" the position alone, so during the fade each
  // property is driven by one side and blended with its rest value on the other.
  auto scaleClip = MakeClip("Grow", 1, true);
  ClipCurve scale;
  scale.path = "Body";
  scale.property = ClipProperty::LocalScale;
  scale.curve = AnimationCurve(3);
  scale.curve.AddKey(0, Vector4(2, 2, 2, 0));
  scaleClip->curves.push_back(scale);
  Animator* a =
      MakeAnimated(w.world, SimpleController({{"Up", PoseClip("Up", {0, 1, 0})}, {"Grow", scaleClip}}));
  Transform* body = a->transform()->Find("Body");
  w.Frames(1);
  EXPECT_NEAR(body->LocalPosition().y, 1.0f, 1e-6f);
  a->CrossFade("Grow", 0.2f);
  // Five frames of 0.02 s make 0.1 s of the 0.2 s fade.
  w.Frames(5);                                        // half-way
  EXPECT_NEAR(body->LocalPosition().y, 0.5f, 1e-5f);  // toward its rest value 0
  // The rest scale is 1 and the clip holds 2, so half-way is 1.5.
  EXPECT_NEAR(body->LocalScale().x, 1.5f, 1e-5f);
  w.Frames(5);
  EXPECT_NEAR(body->LocalPosition().y, 0.0f, 1e-6f);
  EXPECT_NEAR(body->LocalScale().x, 2.0f, 1e-6f);
}

TEST(PoseBlending, UpperLayerOverridesOnlyItsMaskWithItsWeight) {
  AnimWorld w;
  auto c = std::make_shared<AnimatorController>();
  int base = c->AddLayer("Base Layer");
  int upper = c->AddLayer("Upper", 0.5f);
  auto both = MakeClip("Both", 1, true);
  // The clip drives all three children to height 4, so only the mask can keep the layer away from
  // Body and Legs.
  for (const char* path : {"Body", "Body/Arm", "Legs"}) {
    ClipCurve curve;
    curve.path = path;
    curve.property = ClipProperty::LocalPosition;
    curve.curve = AnimationCurve(3);
    curve.curve.AddKey(0, Vector4(0, 4, 0, 0));
    both->curves.push_back(curve);
  }
  Motion m;
  m.kind = Motion::Kind::Clip;
  m.clip = c->AddClip(PoseClip("BaseBody", {0, 1, 0}));
  c->AddState(base, "Stand", m);
  m.clip = c->AddClip(both);
  c->AddState(upper, "Wave", m);
  // Names the arm by its full path. Its parent Body is not covered, as the checks below show.
  c->layers[upper].mask = {"Body/Arm"};
  c->layers[upper].rootMotion = false;
  c->Finish();

  // Built by hand, because MakeAnimated creates only Body, and this clip also needs Arm beneath it
  // and Legs beside it.
  GameObject* o = w.world.CreateGameObject("Rig");
  GameObject* body = w.world.CreateGameObject("Body", o->transform());
  GameObject* arm = w.world.CreateGameObject("Arm", body->transform());
  GameObject* legs = w.world.CreateGameObject("Legs", o->transform());
  auto* a = o->AddComponent<Animator>();
  a->SetUpdateMode(AnimatorUpdateMode::AnimatePhysics);
  a->SetController(c);
  w.Frames(1);
  EXPECT_NEAR(body->transform()->LocalPosition().y, 1.0f, 1e-6f);  // outside the mask: base layer only
  EXPECT_NEAR(arm->transform()->LocalPosition().y, 2.0f, 1e-6f);   // half of the way from rest 0 to 4
  EXPECT_NEAR(legs->transform()->LocalPosition().y, 0.0f, 1e-6f);  // neither animates it within its rules
  // At full weight the arm takes the whole height of 4 and nothing of its rest value remains.
  a->SetLayerWeight(1, 1);
  w.Frames(1);
  EXPECT_NEAR(arm->transform()->LocalPosition().y, 4.0f, 1e-6f);
  a->SetLayerWeight(0, 0);  // the base layer cannot be faded out
  EXPECT_FLOAT_EQ(a->GetLayerWeight(0), 1.0f);
}

TEST(PoseBlending, ActiveFlagsAndComponentPropertiesFollowTheClip) {
  AnimWorld w;
  GameObject* panel = w.world.CreateGameObject("Panel");
  GameObject* title = w.world.CreateGameObject("Title", panel->transform());
  auto* tint = title->AddComponent<TestTint>();
  auto* a = panel->AddComponent<Animator>();
  // The controller comes from a resource file this time, not from the builders, and the animator
  // keeps its default update mode.
  a->SetController(Resources::Load<AnimatorController>("Animators/Test/Screen"));
  w.Frames(5);  // 0.1 s of the 0.5 s show clip (frame mode)
  // The title is still inactive here, yet the clip already writes the alpha and colour of the
  // component on it, as the next checks show.
  EXPECT_FALSE(title->ActiveSelf());
  // 0.1 s is a fifth of the clip, so values that rise from 0 to 1 stand at 0.2, and the red that
  // falls from 1 stands at 0.8.
  EXPECT_NEAR(panel->transform()->LocalScale().x, 0.2f, 1e-5f);
  EXPECT_NEAR(tint->alpha, 0.2f, 1e-5f);
  EXPECT_NEAR(tint->color.r, 0.8f, 1e-5f);
  EXPECT_NEAR(tint->color.b, 0.2f, 1e-5f);
  w.Frames(10);  // 0.3 s
  // A flag has no value in between: it has switched at some point between 0.1 s and 0.3 s.
  EXPECT_TRUE(title->ActiveSelf());
}

TEST(PoseBlending, MissingChildrenAreReportedOnce) {
  AnimWorld w;
  LogCapture log;
  auto clip = MakeClip("Lost", 1, true);
  ClipCurve curve;
  curve.path = "No/Such/Child";
  curve.curve = AnimationCurve(3);
  curve.curve.AddKey(0, Vector4(1, 1, 1, 0));
  clip->curves.push_back(curve);
  // Both animators below share this one controller and run for two frames, so a report per
  // animator or per frame would give more than one line.
  auto c = SimpleController({{"Lost", clip}});
  MakeAnimated(w.world, c);
  MakeAnimated(w.world, c);
  w.Frames(2);
  // The message gives the whole path, so the child can be found from the log.
  EXPECT_EQ(log.Count("animates child \"No/Such/Child\""), 1);
}
