#pragma once
// Shared pieces of the animation tests: a bare world with the animation and tween subsystems,
// small test components, clip and controller builders and a humanoid rig.

#include "HumanoidRig.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationSubsystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace animtest {

using namespace spire;

// A component with an animatable colour and alpha ("TestTint.color", "TestTint.alpha").
class TestTint : public Component {
 public:
  Color color = Color::White();
  float alpha = 1;
  void VisitFields(FieldVisitor& v) override {
    Component::VisitFields(v);
    v.Field("color", color);
    v.Field("alpha", alpha);
  }
};

// Records the bound method "OnMark" (animation events) with its argument as text.
class Marker : public Component {
 public:
  std::vector<std::string> marks;
  void OnMark(std::string text) { marks.push_back(std::move(text)); }
};

void RegisterTestTypes();  // engine types too; idempotent

// A world with only what animation needs; one 0.02 s frame is exactly one physics step.
struct AnimWorld {
  World world;
  AnimWorld();
  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) world.Frame(dt);
  }
};

std::shared_ptr<AnimationClip> MakeClip(const std::string& name, float length, bool loop);
// Root rises `height` metres (y) linearly over the clip.
std::shared_ptr<AnimationClip> RiseClip(float height, float seconds);
// Root moves `metres` forward (z) linearly per play-through.
std::shared_ptr<AnimationClip> ForwardClip(const std::string& name, float metres, float seconds, bool loop);
// A clip that holds the child "Body" at a fixed local position (for pose blending).
std::shared_ptr<AnimationClip> PoseClip(const std::string& name, Vector3 bodyPosition, float length = 1,
                                        bool loop = true);

// One layer; each state plays its clip. Finished and ready to use.
std::shared_ptr<AnimatorController> SimpleController(
    const std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>>& states);

// An object with an animator playing `controller`, and a child "Body".
Animator* MakeAnimated(World& world, std::shared_ptr<AnimatorController> controller,
                       AnimatorUpdateMode mode = AnimatorUpdateMode::AnimatePhysics);

using spire::testing::MakeHumanoid;  // tests/support/HumanoidRig.h

}  // namespace animtest
