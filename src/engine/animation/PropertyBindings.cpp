#include "engine/animation/PropertyBindings.h"

#include "engine/animation/HumanoidSkeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <set>
#include <string>

namespace spire {
namespace {

Vector4 V4(Vector3 v) { return {v.x, v.y, v.z, 0}; }
Vector3 V3(Vector4 v) { return {v.x, v.y, v.z}; }

void ReportMissing(const std::string& clip, const std::string& what) {
  static std::set<std::string> reported;
  if (reported.insert(clip + "|" + what).second)
    Log::Warning("animation: clip \"{}\" animates {}, which the animated object does not have", clip, what);
}

}  // namespace

void PropertyBindings::Clear() {
  bindings_.clear();
  index_.clear();
}

int PropertyBindings::Add(PropertyBinding binding, ObjectId target) {
  auto key = std::make_tuple(target.index, target.generation, static_cast<int>(binding.kind),
                             static_cast<const void*>(binding.property));
  if (auto it = index_.find(key); it != index_.end()) return it->second;
  int i = static_cast<int>(bindings_.size());
  bindings_.push_back(std::move(binding));
  bindings_.back().rest = Read(i);
  index_.emplace(key, i);
  return i;
}

int PropertyBindings::BindTransform(Transform* target, ClipProperty kind) {
  if (!target || kind == ClipProperty::Component) return -1;
  PropertyBinding b;
  b.kind = kind;
  b.transform = target;
  return Add(std::move(b), target->Id());
}

int PropertyBindings::Bind(Transform* root, const HumanoidSkeleton* skeleton, const ClipCurve& curve,
                           const std::string& clipName) {
  if (!root) return -1;
  Transform* target = nullptr;
  if (!curve.bone.empty()) {
    auto bone = HumanBoneFromName(curve.bone);
    target = bone && skeleton ? skeleton->Bone(*bone) : nullptr;
    if (!target) {
      ReportMissing(clipName, "bone \"" + curve.bone + "\"");
      return -1;
    }
  } else {
    target = curve.path.empty() ? root : root->Find(curve.path);
    if (!target) {
      ReportMissing(clipName, "child \"" + curve.path + "\"");
      return -1;
    }
  }
  if (curve.property != ClipProperty::Component) return BindTransform(target, curve.property);

  const AnimatedProperty* prop = AnimatedProperties::Find(curve.componentType, curve.componentProperty);
  Component* component = nullptr;
  if (prop) {
    for (const auto& c : target->gameObject()->Components()) {
      if (AnimatedProperties::Accepts(*prop, *c)) {
        component = c.get();
        break;
      }
    }
  }
  if (!component) {
    ReportMissing(clipName, curve.componentType + "." + curve.componentProperty + " on \"" + curve.path + "\"");
    return -1;
  }
  PropertyBinding b;
  b.kind = ClipProperty::Component;
  b.transform = target;
  b.component = component;
  b.property = prop;
  return Add(std::move(b), component->Id());
}

Vector4 PropertyBindings::Read(int i) const {
  const PropertyBinding& b = bindings_[i];
  Transform* t = b.transform.Get();
  if (!t) return {};
  switch (b.kind) {
    case ClipProperty::LocalPosition: return V4(t->LocalPosition());
    case ClipProperty::LocalRotation: return ToVector4(t->LocalRotation());
    case ClipProperty::LocalScale: return V4(t->LocalScale());
    case ClipProperty::Active: return {t->gameObject()->ActiveSelf() ? 1.0f : 0.0f, 0, 0, 0};
    case ClipProperty::Component: {
      Component* c = b.component.Get();
      return c && b.property->get ? b.property->get(*c) : Vector4();
    }
  }
  return {};
}

void PropertyBindings::Write(int i, Vector4 v) {
  const PropertyBinding& b = bindings_[i];
  Transform* t = b.transform.Get();
  if (!t) return;
  switch (b.kind) {
    case ClipProperty::LocalPosition:
      if (!(t->LocalPosition() == V3(v))) t->SetLocalPosition(V3(v));
      return;
    case ClipProperty::LocalRotation: {
      Quaternion q = ToQuaternion(v), now = t->LocalRotation();
      if (q.x != now.x || q.y != now.y || q.z != now.z || q.w != now.w) t->SetLocalRotation(q);
      return;
    }
    case ClipProperty::LocalScale:
      if (!(t->LocalScale() == V3(v))) t->SetLocalScale(V3(v));
      return;
    case ClipProperty::Active: {
      bool on = v.x >= 0.5f;
      if (t->gameObject()->ActiveSelf() != on) t->gameObject()->SetActive(on);
      return;
    }
    case ClipProperty::Component: {
      Component* c = b.component.Get();
      if (!c || !b.property->set) return;
      if (b.property->get && b.property->get(*c) == v) return;
      b.property->set(*c, v);
      return;
    }
  }
}

void PropertyBindings::RestoreRest() {
  for (int i = 0; i < Count(); ++i) Write(i, bindings_[i].rest);
}

}  // namespace spire
