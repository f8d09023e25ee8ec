// Curves, clip files, root motion over stretches of a clip, and event windows.

#include "AnimationTestSupport.h"

#include "engine/animation/AnimatedProperties.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace spire;
using namespace animtest;

TEST(AnimationCurve, InterpolationModes) {
  struct Case {
    CurveInterpolation mode;
    float at;
    float expected;
  };
  // Keys 0 → 0, 1 → 10, 2 → 10.
  const Case cases[] = {
      {CurveInterpolation::Linear, -1.0f, 0.0f},
      {CurveInterpolation::Linear, 0.25f, 2.5f},
      {CurveInterpolation::Linear, 1.5f, 10.0f},
      {CurveInterpolation::Linear, 5.0f, 10.0f},
      {CurveInterpolation::Step, 0.99f, 0.0f},
      {CurveInterpolation::Step, 1.0f, 10.0f},
      // Flat tangent at the first key, slope 5 at the middle key: Hermite gives 4.375 at 0.5.
      {CurveInterpolation::Smooth, 0.5f, 4.375f},
      {CurveInterpolation::Smooth, 1.0f, 10.0f},
  };
  for (const auto& c : cases) {
    AnimationCurve curve(1, CurveValueKind::Plain, c.mode);
    curve.AddKey(0, 0.0f);
    curve.AddKey(1, 10.0f);
    curve.AddKey(2, 10.0f);
    EXPECT_NEAR(curve.EvaluateFloat(c.at), c.expected, 1e-4f)
        << "mode " << static_cast<int>(c.mode) << " at " << c.at;
  }
}

TEST(AnimationCurve, RotationKeysComeOutAsQuaternions) {
  AnimationCurve euler(3, CurveValueKind::Euler);
  euler.AddKey(0, Vector4(0, 0, 0, 0));
  euler.AddKey(1, Vector4(0, 90, 0, 0));
  Quaternion half = ToQuaternion(euler.Evaluate(0.5f));
  EXPECT_NEAR(Quaternion::Angle(half, Quaternion::Euler(0, 45, 0)), 0.0f, 0.01f);

  AnimationCurve quat(4, CurveValueKind::Quaternion);
  quat.AddKey(0, ToVector4(Quaternion::Identity()));
  quat.AddKey(1, ToVector4(Quaternion::Euler(0, 120, 0)));
  Quaternion q = ToQuaternion(quat.Evaluate(0.25f));
  EXPECT_NEAR(Quaternion::Angle(q, Quaternion::Euler(0, 30, 0)), 0.0f, 0.05f);  // spherical, not linear
}

TEST(AnimationCurve, RepeatedSamplesMatchAFreshCurveAndFollowNewKeys) {
  const auto make = [] {
    AnimationCurve c(3, CurveValueKind::Euler);
    c.AddKey(0, Vector4(0, 0, 0, 0));
    c.AddKey(1, Vector4(30, 0, 0, 0));
    c.AddKey(2, Vector4(30, 0, 0, 0));  // holds still from 1 to 2
    return c;
  };
  const auto same = [](Vector4 a, Vector4 b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; };
  AnimationCurve used = make();
  for (float t : {0.5f, 0.5f, 1.25f, 1.75f, -0.0f, 0.0f, 3.0f, 0.5f}) {
    const Vector4 got = used.Evaluate(t);
    EXPECT_TRUE(same(got, make().Evaluate(t))) << "at " << t;
  }
  // A key added after sampling is seen by the next sample at the same time.
  AnimationCurve growing(1);
  growing.AddKey(0, 1.0f);
  EXPECT_FLOAT_EQ(growing.EvaluateFloat(2), 1.0f);
  growing.AddKey(4, 5.0f);
  EXPECT_FLOAT_EQ(growing.EvaluateFloat(2), 3.0f);
}

TEST(AnimationCurve, KeysOutOfOrderAreRefused) {
  AnimationCurve curve(1);
  EXPECT_TRUE(curve.AddKey(1, 1.0f));
  EXPECT_FALSE(curve.AddKey(0.5f, 2.0f));
  EXPECT_EQ(curve.KeyCount(), 1);
}

TEST(AnimationClip, LoadsFromAssets) {
  RegisterTestTypes();
  auto rise = Resources::Load<AnimationClip>("Clips/Test/Rise");
  ASSERT_TRUE(rise);
  EXPECT_EQ(rise->name, "Rise");
  EXPECT_FLOAT_EQ(rise->length, 0.8f);
  EXPECT_FALSE(rise->loop);
  ASSERT_EQ(rise->events.size(), 1u);
  EXPECT_EQ(rise->events[0].function, "OnMark");
  EXPECT_EQ(std::get<int>(rise->events[0].argument), 7);

  auto show = Resources::Load<AnimationClip>("Clips/Test/PanelShow");
  ASSERT_TRUE(show);
  ASSERT_EQ(show->curves.size(), 4u);
  EXPECT_EQ(show->curves[0].property, ClipProperty::LocalScale);
  EXPECT_EQ(show->curves[1].property, ClipProperty::Active);
  EXPECT_EQ(show->curves[3].property, ClipProperty::Component);
  EXPECT_EQ(show->curves[3].componentType, "TestTint");
  Vector4 red = show->curves[3].curve.Evaluate(0);
  EXPECT_FLOAT_EQ(red.x, 1.0f);
  EXPECT_FLOAT_EQ(red.w, 0.0f);  // "#FF000000": transparent red
}

TEST(AnimationClip, BrokenPartsAreLoggedAndSkipped) {
  LogCapture log;
  auto doc = nlohmann::json::parse(R"({
    "loop": true,
    "curves": [
      {"path": "A", "property": "wobble", "keys": [[0, 1]]},
      {"path": "B", "property": "position", "keys": [[0, [1, 2]], [0.5, [1, 2, 3]]]},
      {"path": "C", "property": "scale", "keys": [[1, [1, 1, 1]], [0.5, [2, 2, 2]]]}
    ],
    "events": [{"time": "soon", "function": "X"}, {"time": 0.2, "function": "Y"}]
  })");
  auto clip = AnimationClip::FromJson(doc, "Clips/Broken");
  ASSERT_TRUE(clip);
  // B keeps its good key; C keeps the first key only; the unknown property is dropped.
  ASSERT_EQ(clip->curves.size(), 2u);
  EXPECT_EQ(clip->curves[0].path, "B");
  EXPECT_EQ(clip->curves[1].curve.KeyCount(), 1);
  EXPECT_FLOAT_EQ(clip->length, 1.0f);  // no "length": the last key
  ASSERT_EQ(clip->events.size(), 1u);
  EXPECT_EQ(clip->events[0].function, "Y");
  EXPECT_TRUE(log.Contains("unknown property \"wobble\""));
  EXPECT_TRUE(log.Contains("out of time order"));
  EXPECT_TRUE(log.Contains("bad event"));

  EXPECT_EQ(AnimationClip::FromJson(nlohmann::json::array(), "Clips/NotAnObject"), nullptr);
}

TEST(AnimationClip, MissingClipIsNone) {
  RegisterTestTypes();
  LogCapture log;
  EXPECT_EQ(Resources::Load<AnimationClip>("Clips/Test/DoesNotExist"), nullptr);
}

TEST(RootMotion, StretchesAddUpToTheWholeClip) {
  auto rise = RiseClip(1.5f, 0.8f);
  Vector3 sum;
  for (int i = 0; i < 40; ++i) sum += rise->RootMotion(i * 0.02, (i + 1) * 0.02).position;
  EXPECT_NEAR(sum.y, 1.5f, 1e-4f);
  // Past the end of a non-looping clip nothing moves.
  EXPECT_EQ(rise->RootMotion(0.8, 1.6).position, Vector3());
}

TEST(RootMotion, LoopingClipCarriesOnAcrossPlayThroughs) {
  auto walk = ForwardClip("Walk", 1.0f, 1.0f, true);
  EXPECT_NEAR(walk->RootMotion(0.9, 1.1).position.z, 0.2f, 1e-5f);
  EXPECT_NEAR(walk->RootMotion(0.5, 3.0).position.z, 2.5f, 1e-5f);
}

TEST(RootMotion, DeltaIsInTheFrameTheRootFacedAtItsStart) {
  // Turns 90 degrees right while going 1 m along the clip's start z.
  auto clip = MakeClip("Turn", 1.0f, true);
  clip->rootPosition.AddKey(0, Vector4());
  clip->rootPosition.AddKey(1, Vector4(0, 0, 1, 0));
  clip->rootYaw.AddKey(0, 0.0f);
  clip->rootYaw.AddKey(1, 90.0f);
  // From 0.5 the root faces +45 degrees: a start-frame +z step reads as forward-left.
  RootMotionDelta d = clip->RootMotion(0.5, 0.6);
  EXPECT_NEAR(d.yaw, 9.0f, 1e-4f);
  Vector3 expected = Quaternion::Euler(0, -45, 0) * Vector3(0, 0, 0.1f);
  EXPECT_NEAR(Vector3::Distance(d.position, expected), 0.0f, 1e-5f);
  // A second play-through continues from the facing the first one ended in.
  RootMotionDelta two = clip->RootMotion(0.0, 2.0);
  EXPECT_NEAR(two.yaw, 180.0f, 1e-3f);
  EXPECT_NEAR(two.position.x, 1.0f, 1e-4f);  // the second metre runs along +x
  EXPECT_NEAR(two.position.z, 1.0f, 1e-4f);
}

TEST(AnimationEvents, WindowsFireOncePerPass) {
  auto once = MakeClip("Once", 1.0f, false);
  once->AddEvent({0.5f, "Mid", {}});
  once->AddEvent({0.0f, "Begin", {}});
  auto loop = MakeClip("Loop", 1.0f, true);
  loop->AddEvent({0.5f, "Mid", {}});
  struct Case {
    const AnimationClip* clip;
    double from, to;
    bool includeStart;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {once.get(), 0.0, 0.02, true, {"Begin"}},  // the start is included on entry only
      {once.get(), 0.0, 0.02, false, {}},
      {once.get(), 0.48, 0.5, false, {"Mid"}},        // (from, to]: exactly at the end of a step
      {once.get(), 0.5, 0.52, false, {}},             // ... and not again in the next one
      {once.get(), 0.3, 0.9, false, {"Mid"}},         // a step that jumps over it
      {once.get(), 0.9, 3.0, false, {}},              // past the end of a non-looping clip
      {loop.get(), 0.4, 1.6, false, {"Mid", "Mid"}},  // once per play-through passed
      {loop.get(), 1.4, 1.45, false, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> fired;
    c.clip->ForEachEvent(c.from, c.to, c.includeStart,
                         [&](const AnimationEvent& e) { fired.push_back(e.function); });
    EXPECT_EQ(fired, c.expected) << c.clip->name << " " << c.from << ".." << c.to;
  }
}
