/*
 * Builds tweens from a getter, a setter, an end value and an interpolation function, then hands
 * them to the current world's engine through Run. Transform and material tweens hold their object
 * through a reference that may go empty, and their accessors check it on every call. They also set
 * a target, by which Kill and IsTweening find them, and a link, by which the engine notices that
 * the object is gone. To and Value take the caller's own functions instead.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/tween/TweenEngine.h"

namespace spire::Tweens {
namespace {

// t is not clamped, so an ease that overshoots carries the value past its end: from 2 to 4 at t =
// 1.1 gives 4.2.
Vector3 LerpV(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
float LerpF(const float& a, const float& b, float t) { return a + (b - a) * t; }
// Unclamped for the same reason, so rotations can overshoot too.
Quaternion SlerpQ(const Quaternion& a, const Quaternion& b, float t) {
  return Quaternion::SlerpUnclamped(a, b, t);
}

// Without an engine the tween is still returned, so callers can chain calls on it, but nothing
// advances it. The concrete type is kept, so that ValueTween and TweenSequence methods stay
// available.
template <class T>
std::shared_ptr<T> Run(std::shared_ptr<T> tween) {
  if (TweenEngine* engine = TweenEngine::Current()) engine->Add(tween);
  return tween;
}

using Vector3Getter = Vector3 (Transform::*)() const;
using Vector3Setter = void (Transform::*)(Vector3);

// The accessors are template arguments, so that each lambda holds only the reference and fits
// in the function wrapper's own storage: a tween costs one allocation, not three.
template <Vector3Getter Get, Vector3Setter Set>
std::shared_ptr<ValueTween<Vector3>> TransformTween(Transform* target, Vector3 end, float seconds) {
  // If the transform goes away, the getter yields a default vector and the setter does nothing, so
  // a late call is harmless.
  Ref<Transform> ref(target);
  auto tween = std::make_shared<ValueTween<Vector3>>(
      [ref]() {
        Transform* t = ref.Get();
        return t ? (t->*Get)() : Vector3();
      },
      [ref](const Vector3& v) {
        if (Transform* t = ref.Get()) (t->*Set)(v);
      },
      end, seconds, LerpV);
  // Target and link do different jobs: the target is what Kill and IsTweening search for, while
  // the link ends the tween along with the transform.
  tween->SetTarget(target).SetLink(target);
  return Run(tween);
}

}  // namespace

std::shared_ptr<ValueTween<Vector3>> Move(Transform* target, Vector3 worldPosition, float seconds) {
  return TransformTween<&Transform::Position, &Transform::SetPosition>(target, worldPosition, seconds);
}

std::shared_ptr<ValueTween<Vector3>> LocalMove(Transform* target, Vector3 localPosition, float seconds) {
  return TransformTween<&Transform::LocalPosition, &Transform::SetLocalPosition>(target, localPosition,
                                                                                 seconds);
}

std::shared_ptr<ValueTween<Vector3>> Scale(Transform* target, Vector3 localScale, float seconds) {
  return TransformTween<&Transform::LocalScale, &Transform::SetLocalScale>(target, localScale, seconds);
}

std::shared_ptr<ValueTween<Vector3>> Scale(Transform* target, float uniformScale, float seconds) {
  return Scale(target, Vector3(uniformScale, uniformScale, uniformScale), seconds);
}

// Follows the same pattern as TransformTween, written out because the value type, the accessors
// and the interpolation differ.
std::shared_ptr<ValueTween<Quaternion>> LocalRotate(Transform* target, Quaternion localRotation,
                                                    float seconds) {
  Ref<Transform> ref(target);
  auto tween = std::make_shared<ValueTween<Quaternion>>(
      [ref]() {
        Transform* t = ref.Get();
        return t ? t->LocalRotation() : Quaternion();
      },
      [ref](const Quaternion& q) {
        if (Transform* t = ref.Get()) t->SetLocalRotation(q);
      },
      localRotation, seconds, SlerpQ);
  tween->SetTarget(target).SetLink(target);
  return Run(tween);
}

// No target is set here; set one on the result if the tween is to be found by target. Without a
// link, whatever the callbacks capture must live as long as the tween does.
std::shared_ptr<ValueTween<float>> To(std::function<float()> get, std::function<void(float)> set, float end,
                                      float seconds, const Object* link) {
  auto tween = std::make_shared<ValueTween<float>>(
      std::move(get),
      [set = std::move(set)](const float& v) {
        // An empty setter is allowed; the tween then runs for its timing and callbacks alone.
        if (set) set(v);
      },
      end, seconds, LerpF);
  if (link) tween->SetLink(link);
  return Run(tween);
}

std::shared_ptr<ValueTween<Vector3>> To(std::function<Vector3()> get, std::function<void(Vector3)> set,
                                        Vector3 end, float seconds, const Object* link) {
  auto tween = std::make_shared<ValueTween<Vector3>>(
      std::move(get),
      [set = std::move(set)](const Vector3& v) {
        if (set) set(v);
      },
      end, seconds, LerpV);
  if (link) tween->SetLink(link);
  return Run(tween);
}

std::shared_ptr<ValueTween<float>> Value(float from, float to, float seconds, std::function<void(float)> set,
                                         const Object* link) {
  // There is no getter to read a start from, so From must supply it. The tween has already joined
  // the engine, but no update can come between these two calls.
  auto tween = To(nullptr, std::move(set), to, seconds, link);
  tween->From(from);
  return tween;
}

std::shared_ptr<ValueTween<float>> MaterialFloat(const std::shared_ptr<Material>& material,
                                                 const std::string& property, float end, float seconds) {
  // A strong reference captured here would keep the material alive for as long as the tween, and
  // the link below would never expire.
  std::weak_ptr<Material> weak = material;
  auto tween = std::make_shared<ValueTween<float>>(
      [weak, property]() {
        auto m = weak.lock();
        return m ? m->GetFloat(property) : 0.0f;
      },
      [weak, property](const float& v) {
        if (auto m = weak.lock()) m->SetFloat(property, v);
      },
      end, seconds, LerpF);
  // The raw pointer serves as the identity to search for, so callers pass the same material.get()
  // to Kill; the weak link tells when the material is gone.
  tween->SetTarget(material.get()).SetLink(std::weak_ptr<const void>(material));
  return Run(tween);
}

// The sequence joins the engine while still empty, so fill it before the next update.
std::shared_ptr<TweenSequence> Sequence() { return Run(std::make_shared<TweenSequence>()); }

// Without an engine there is nothing to kill, and the result is 0.
int Kill(const void* target, bool complete) {
  TweenEngine* engine = TweenEngine::Current();
  return engine ? engine->Kill(target, complete) : 0;
}

bool IsTweening(const void* target) {
  TweenEngine* engine = TweenEngine::Current();
  return engine && engine->IsTweening(target);
}

}  // namespace spire::Tweens
