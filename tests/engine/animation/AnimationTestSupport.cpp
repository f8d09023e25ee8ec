/*
 * Builds what the animation tests run on: registered test components, a world that advances
 * animations and tweens, clips with simple curves, and controllers and objects to play them.
 * AnimWorld registers the types before it adds its subsystems. The clip builders share MakeClip
 * and add their own keys, SimpleController turns clips into states, and MakeAnimated puts the
 * controller on a new object.
 */
#include "AnimationTestSupport.h"

#include "engine/Engine.h"
#include "engine/animation/AnimatedProperties.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/TweenEngine.h"

namespace animtest {

void RegisterTestTypes() {
  RegisterEngineTypes();
  // The registrations go to static registries, so they are made once per process, however many
  // worlds the tests create.
  static bool done = false;
  if (done) return;
  done = true;
  TypeRegistry::Register<TestTint, Component>("TestTint");
  TypeRegistry::Register<Marker, Component>("Marker").Method("OnMark", &Marker::OnMark);
  // A property's value travels as a Vector4 whatever its size. The colour uses all four parts,
  // while alpha below is registered with one part, reads x alone and fills the rest with zeros.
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
  // Two keys make a straight rise: with a height of 2 over 1 second, the root is at 1 after half a
  // second.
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
  // One key is enough to hold the child at this position for the whole clip.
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
    // A null clip leaves the motion as constructed, so a test can have a state without a clip.
    if (clip) {
      m.kind = Motion::Kind::Clip;
      m.clip = c->AddClip(clip);
    }
    c->AddState(layer, name, m);
  }
  // Comes after the last state, because the controller is handed out ready to use.
  c->Finish();
  return c;
}

Animator* MakeAnimated(World& world, std::shared_ptr<AnimatorController> controller,
                       AnimatorUpdateMode mode) {
  GameObject* o = world.CreateGameObject("Animated");
  // The curves of PoseClip address this child by its name, so it is in place before the controller
  // is set.
  world.CreateGameObject("Body", o->transform());
  auto* a = o->AddComponent<Animator>();
  a->SetUpdateMode(mode);
  a->SetController(std::move(controller));
  return a;
}

}  // namespace animtest
