#include "AnimationTestSupport.h"

#include "engine/Engine.h"
#include "engine/animation/AnimatedProperties.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/TweenEngine.h"

namespace animtest {

void RegisterTestTypes() {
  RegisterEngineTypes();
  static bool done = false;
  if (done) return;
  done = true;
  TypeRegistry::Register<TestTint, Component>("TestTint");
  TypeRegistry::Register<Marker, Component>("Marker").Method("OnMark", &Marker::OnMark);
  AnimatedProperties::Register(
      "TestTint", "color", 4,
      [](Component& c, Vector4 v) {
        static_cast<TestTint&>(c).color = {v.x, v.y, v.z, v.w};
      },
      [](const Component& c) {
        Color k = static_cast<const TestTint&>(c).color;
        return Vector4(k.r, k.g, k.b, k.a);
      });
  AnimatedProperties::Register(
      "TestTint", "alpha", 1, [](Component& c, Vector4 v) { static_cast<TestTint&>(c).alpha = v.x; },
      [](const Component& c) { return Vector4(static_cast<const TestTint&>(c).alpha, 0, 0, 0); });
}

AnimWorld::AnimWorld() {
  RegisterTestTypes();
  world.AddSubsystem<AnimationSubsystem>();
  world.AddSubsystem<TweenSubsystem>();
}

std::shared_ptr<AnimationClip> MakeClip(const std::string& name, float length, bool loop) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->length = length;
  clip->loop = loop;
  return clip;
}

std::shared_ptr<AnimationClip> RiseClip(float height, float seconds) {
  auto clip = MakeClip("Rise", seconds, false);
  clip->rootPosition.AddKey(0, Vector4());
  clip->rootPosition.AddKey(seconds, Vector4(0, height, 0, 0));
  return clip;
}

std::shared_ptr<AnimationClip> ForwardClip(const std::string& name, float metres, float seconds, bool loop) {
  auto clip = MakeClip(name, seconds, loop);
  clip->rootPosition.AddKey(0, Vector4());
  clip->rootPosition.AddKey(seconds, Vector4(0, 0, metres, 0));
  return clip;
}

std::shared_ptr<AnimationClip> PoseClip(const std::string& name, Vector3 body, float length, bool loop) {
  auto clip = MakeClip(name, length, loop);
  ClipCurve curve;
  curve.path = "Body";
  curve.property = ClipProperty::LocalPosition;
  curve.curve = AnimationCurve(3);
  curve.curve.AddKey(0, Vector4(body.x, body.y, body.z, 0));
  clip->curves.push_back(std::move(curve));
  return clip;
}

std::shared_ptr<AnimatorController> SimpleController(
    const std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>>& states) {
  auto c = std::make_shared<AnimatorController>();
  int layer = c->AddLayer("Base Layer");
  for (const auto& [name, clip] : states) {
    Motion m;
    if (clip) {
      m.kind = Motion::Kind::Clip;
      m.clip = c->AddClip(clip);
    }
    c->AddState(layer, name, m);
  }
  c->Finish();
  return c;
}

Animator* MakeAnimated(World& world, std::shared_ptr<AnimatorController> controller,
                       AnimatorUpdateMode mode) {
  GameObject* o = world.CreateGameObject("Animated");
  world.CreateGameObject("Body", o->transform());
  auto* a = o->AddComponent<Animator>();
  a->SetUpdateMode(mode);
  a->SetController(std::move(controller));
  return a;
}

GameObject* MakeHumanoid(World& world, const std::string& name) {
  GameObject* root = world.CreateGameObject(name);
  auto bone = [&](const char* n, Transform* parent, Vector3 local) {
    GameObject* b = world.CreateGameObject(n, parent);
    b->transform()->SetLocalPosition(local);
    return b->transform();
  };
  Transform* hips = bone("Hips", root->transform(), {0, 1, 0});
  Transform* spine = bone("Spine", hips, {0, 0.1f, 0});
  Transform* chest = bone("Chest", spine, {0, 0.2f, 0});
  Transform* neck = bone("Neck", chest, {0, 0.25f, 0});
  bone("Head", neck, {0, 0.1f, 0});
  for (int side = 0; side < 2; ++side) {
    float x = side == 0 ? -1.0f : 1.0f;
    std::string s = side == 0 ? "Left" : "Right";
    Transform* shoulder = bone((s + "Shoulder").c_str(), chest, {0.1f * x, 0.2f, 0});
    Transform* upper = bone((s + "UpperArm").c_str(), shoulder, {0.1f * x, 0, 0});
    Transform* lower = bone((s + "LowerArm").c_str(), upper, {0, -0.3f, 0});
    bone((s + "Hand").c_str(), lower, {0, -0.3f, 0});
    Transform* thigh = bone((s + "UpperLeg").c_str(), hips, {0.1f * x, -0.05f, 0});
    Transform* shin = bone((s + "LowerLeg").c_str(), thigh, {0, -0.45f, 0});
    bone((s + "Foot").c_str(), shin, {0, -0.45f, 0});
  }
  return root;
}

}  // namespace animtest
