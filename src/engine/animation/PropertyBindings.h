#pragma once
// The properties a set of clips drives on one object tree: each clip curve is resolved once to a
// binding (a transform channel or a registered component property of a child), and bindings
// are shared by every curve that drives the same property.

#include "engine/animation/AnimatedProperties.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace spire {

class HumanoidSkeleton;

struct PropertyBinding {
  ClipProperty kind = ClipProperty::LocalPosition;
  Ref<Transform> transform;  // the animated object
  Ref<Component> component;  // ClipProperty::Component
  const AnimatedProperty* property = nullptr;
  Vector4 rest;                // the value when bound
  std::uint32_t layers = ~0u;  // animator layers allowed to drive it (bit per layer)
};

class PropertyBindings {
 public:
  void Clear();
  // The binding for a curve below `root`, or -1 when its object or component is missing (logged
  // once per clip and path). `skeleton` resolves curves that name a bone; may be null.
  int Bind(Transform* root, const HumanoidSkeleton* skeleton, const ClipCurve& curve,
           const std::string& clipName);
  // A transform channel of an object directly (skeleton bones).
  int BindTransform(Transform* target, ClipProperty kind);

  int Count() const { return static_cast<int>(bindings_.size()); }
  PropertyBinding& operator[](int i) { return bindings_[i]; }
  const PropertyBinding& operator[](int i) const { return bindings_[i]; }

  Vector4 Read(int i) const;         // the target's current value (rotations as x, y, z, w)
  void Write(int i, Vector4 value);  // sets the target unless it already holds the value
  void RestoreRest();                // writes every rest value back

 private:
  int Add(PropertyBinding binding, ObjectId target);

  std::vector<PropertyBinding> bindings_;
  std::map<std::tuple<std::uint32_t, std::uint32_t, int, const void*>, int> index_;
};

}  // namespace spire
