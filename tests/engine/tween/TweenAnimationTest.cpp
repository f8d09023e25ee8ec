// The tween-animation component as a template configures it.

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectLoader.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace spire;

namespace {

// Gives each test a world with the tween subsystem and builds its objects from JSON, so that the
// component is set up through the loader and not by direct field writes.
class TweenAnimationTest : public ::testing::Test {
 protected:
  TweenAnimationTest() {
    // Comes before any Build, because the loader finds component types by the names registered
    // here.
    RegisterEngineTypes();
    world_.AddSubsystem<TweenSubsystem>();
  }
  // Builds the trees and activates the first root, which it returns. Malformed JSON or an empty
  // result throws and fails the test.
  GameObject* Build(const std::string& json) {
    auto roots = BuildObjectTrees(world_, nlohmann::json::parse(json), "tween test");
    world_.ActivateTree(roots.at(0));
    return roots[0];
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_.Frame(0.1f);
  }
  World world_;
};

}  // namespace

TEST_F(TweenAnimationTest, PlaysForwardOnRequestOnly) {
  GameObject* o = Build(R"({"name": "Hold", "position": [0, 5, 0], "components": [
      {"type": "TweenAnimation", "animationType": "LocalMove", "endValue": [0, 2, 0], "isRelative": true,
       "duration": 1, "ease": "Linear"}]})");
  auto* anim = o->GetComponent<TweenAnimation>();
  ASSERT_TRUE(anim);
  Frames(3);
  EXPECT_FLOAT_EQ(o->transform()->Position().y, 5.0f);  // nothing without a request
  // Calls the method by its name, and the result tells whether it was found.
  EXPECT_TRUE(InvokeMethod(*anim, "PlayForward"));
  Frames(5);
  EXPECT_NEAR(o->transform()->Position().y, 6.0f, 1e-4f);
  // A restart here would leave the object short of its end after the next five frames.
  anim->PlayForward();  // already on its way: carries on
  Frames(5);
  EXPECT_NEAR(o->transform()->Position().y, 7.0f, 1e-4f);
  EXPECT_TRUE(anim->IsComplete());
  // The end value is relative, so playing it afresh would move the object on from 7 towards 9.
  anim->PlayForward();  // at its end: stays there
  Frames(3);
  EXPECT_NEAR(o->transform()->Position().y, 7.0f, 1e-4f);
}

TEST_F(TweenAnimationTest, BackwardsRewindAndRestart) {
  GameObject* o = Build(R"({"name": "Door", "components": [
      {"type": "TweenAnimation", "animationType": "Scale", "endValue": [2, 2, 2], "duration": 0.5, "ease": "Linear"}]})");
  auto* anim = o->GetComponent<TweenAnimation>();
  anim->PlayForward();
  Frames(5);
  EXPECT_NEAR(o->transform()->LocalScale().x, 2.0f, 1e-5f);
  anim->PlayBackwards();
  Frames(2);
  // 0.2 s of the 0.5 s back from 2 to 1 gives 2 - 0.4 = 1.6.
  EXPECT_NEAR(o->transform()->LocalScale().x, 1.6f, 1e-4f);
  Frames(5);
  EXPECT_NEAR(o->transform()->LocalScale().x, 1.0f, 1e-5f);
  // Starts over from the original scale, and one frame gives 1 + 0.1 / 0.5 = 1.2.
  anim->Restart();
  Frames(1);
  EXPECT_NEAR(o->transform()->LocalScale().x, 1.2f, 1e-4f);
  anim->Rewind();
  // The extra frames show that Rewind also leaves the tween paused at its start.
  Frames(2);
  EXPECT_NEAR(o->transform()->LocalScale().x, 1.0f, 1e-5f);
}

TEST_F(TweenAnimationTest, AutoPlayLoopsAndTargetsAnotherObject) {
  GameObject* o = Build(R"({"name": "Rig", "components": [
      {"type": "TweenAnimation", "animationType": "Move", "endValue": [4, 0, 0], "duration": 0.4, "ease": "Linear",
       "loops": -1, "loopType": "Yoyo", "autoPlay": true, "target": "#Arrow"}],
      "children": [{"name": "Arrow"}]})");
  Transform* arrow = o->transform()->Find("Arrow");
  Frames(1);  // the first frame starts it (and plays its first step)
  // One frame is a quarter of the 0.4 s loop, so x is 4 / 4 = 1.
  EXPECT_NEAR(arrow->Position().x, 1.0f, 1e-4f);
  // The target setting sends the movement to the child, and the object holding the component stays
  // put.
  EXPECT_FLOAT_EQ(o->transform()->Position().x, 0.0f);
  Frames(5);  // 0.6 s: half-way back
  // The first loop ends at 0.4 s with x = 4, and 0.2 s of the way back takes off 2.
  EXPECT_NEAR(arrow->Position().x, 2.0f, 1e-4f);
}

TEST_F(TweenAnimationTest, BadConfigurationIsLogged) {
  // Has to exist before Build to catch messages logged while the component is being set up.
  LogCapture log;
  GameObject* o = Build(R"({"name": "Odd", "components": [
      {"type": "TweenAnimation", "animationType": "Wiggle", "ease": "Springy"}]})");
  auto* anim = o->GetComponent<TweenAnimation>();
  // With an unknown animation type there is nothing to play, and the request must leave the
  // component idle.
  anim->PlayForward();
  Frames(2);
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_TRUE(log.Contains("unknown animation type \"Wiggle\""));
  EXPECT_TRUE(log.Contains("unknown ease \"Springy\""));
}

TEST_F(TweenAnimationTest, DestroyingTheComponentEndsItsTween) {
  GameObject* o = Build(R"({"name": "Lift", "components": [
      {"type": "TweenAnimation", "animationType": "LocalMove", "endValue": [0, 10, 0], "duration": 1}]})");
  auto* anim = o->GetComponent<TweenAnimation>();
  anim->PlayForward();
  Frames(1);
  // Taken before the component is destroyed, since anim must not be used afterwards. The pointer
  // keeps the tween readable after its owner is gone.
  TweenPtr tween = anim->GetTween();
  world_.Destroy(anim);
  // Gives the world time to carry out the destruction before the tween is checked.
  Frames(2);
  EXPECT_FALSE(tween->IsActive());
  float y = o->transform()->Position().y;
  Frames(3);
  // The height need not be a particular value; it only has to stay where the tween left it.
  EXPECT_FLOAT_EQ(o->transform()->Position().y, y);
}
