#pragma once
// Factories for tweens; each returns a tween already running in the current world's tween
// engine (set it up with the fluent calls of Tween before the next frame's update). Transform
// tweens have the transform as target and link, so Tweens::Kill(transform) stops them and they
// end quietly when the object is destroyed. Default ease: out-quad.

#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSequence.h"

#include <functional>
#include <memory>
#include <string>

namespace spire {

class Transform;
class Object;
class Material;

namespace Tweens {

std::shared_ptr<ValueTween<Vector3>> Move(Transform* target, Vector3 worldPosition, float seconds);
std::shared_ptr<ValueTween<Vector3>> LocalMove(Transform* target, Vector3 localPosition, float seconds);
std::shared_ptr<ValueTween<Vector3>> Scale(Transform* target, Vector3 localScale, float seconds);
std::shared_ptr<ValueTween<Vector3>> Scale(Transform* target, float uniformScale, float seconds);
std::shared_ptr<ValueTween<Quaternion>> LocalRotate(Transform* target, Quaternion localRotation,
                                                    float seconds);

// Custom values: from the getter's value when the tween starts to `end`. `link`, when given,
// kills the tween quietly once that object is destroyed (link the component whose members the
// callbacks use).
std::shared_ptr<ValueTween<float>> To(std::function<float()> get, std::function<void(float)> set, float end,
                                      float seconds, const Object* link = nullptr);
std::shared_ptr<ValueTween<Vector3>> To(std::function<Vector3()> get, std::function<void(Vector3)> set,
                                        Vector3 end, float seconds, const Object* link = nullptr);
// From a fixed start to an end, without a getter.
std::shared_ptr<ValueTween<float>> Value(float from, float to, float seconds, std::function<void(float)> set,
                                         const Object* link = nullptr);

// A named float of a material ("_Radius"); the material is the target. The tween holds the
// material weakly and ends quietly when nothing else keeps it.
std::shared_ptr<ValueTween<float>> MaterialFloat(const std::shared_ptr<Material>& material,
                                                 const std::string& property, float end, float seconds);

std::shared_ptr<TweenSequence> Sequence();

int Kill(const void* target, bool complete = false);  // see TweenEngine::Kill
bool IsTweening(const void* target);

}  // namespace Tweens
}  // namespace spire
