/*
 * Turns clip curves into indexed bindings and moves values between those bindings and live objects
 * as Vector4. Bind finds the target object and, if needed, its component, then Add returns an
 * existing index or stores a new binding with its rest value. Read and Write work through that
 * index and do nothing useful once the target is gone: Read gives zeros and Write returns. Indices
 * stay valid until Clear.
 */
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

// Logged once per clip and problem: many copies of one template share them.
void ReportOnce(const std::string& clip, const std::string& problem) {
  // Shared by all PropertyBindings instances for the life of the process; insert reports true only
  // for a pair not seen before.
  static std::set<std::string> reported;
  if (reported.insert(clip + "|" + problem).second) Log::Warning("animation: clip \"{}\" {}", clip, problem);
}

}  // namespace

void PropertyBindings::Clear() {
  bindings_.clear();
  index_.clear();
}

int PropertyBindings::Add(PropertyBinding binding, ObjectId target) {
  // Generation is part of the key, so a target with the same index but another generation gets its
  // own binding. For transform channels the property pointer is null and the kind tells them
  // apart.
  auto key = std::make_tuple(target.index, target.generation, static_cast<int>(binding.kind),
                             static_cast<const void*>(binding.property));
  if (auto it = index_.find(key); it != index_.end()) return it->second;
  int i = static_cast<int>(bindings_.size());
  bindings_.push_back(binding);
  // Read looks the binding up by index, so it has to be stored first. A repeated bind returns
  // above and keeps the first rest value, even if a clip has changed the property since.
  bindings_.back().rest = Read(i);
  index_.emplace(key, i);
  return i;
}

int PropertyBindings::BindTransform(Transform* target, ClipProperty kind) {
  // Component bindings need a property descriptor and a component, which only Bind supplies.
  if (!target || kind == ClipProperty::Component) return -1;
  PropertyBinding b;
  b.kind = kind;
  b.transform = target;
  return Add(b, target->Id());
}

int PropertyBindings::Bind(Transform* root, const HumanoidSkeleton* skeleton, const ClipCurve& curve,
                           const std::string& clipName) {
  if (!root) return -1;
  Transform* target = nullptr;
  // A bone name takes precedence over the path. Without a skeleton no bone resolves, so such a
  // curve is reported and gets -1.
  if (!curve.bone.empty()) {
    auto bone = HumanBoneFromName(curve.bone);
    target = bone && skeleton ? skeleton->Bone(*bone) : nullptr;
    if (!target) {
      ReportOnce(clipName, "animates bone \"" + curve.bone + "\", which the animated object does not have");
      return -1;
    }
  } else {
    target = curve.path.empty() ? root : root->Find(curve.path);
    if (!target) {
      ReportOnce(clipName, "animates child \"" + curve.path + "\", which the animated object does not have");
      return -1;
    }
  }
  if (curve.property != ClipProperty::Component) return BindTransform(target, curve.property);

  const AnimatedProperty* prop = AnimatedProperties::Find(curve.componentType, curve.componentProperty);
  Component* component = nullptr;
  if (prop) {
    // The first component that accepts the property is used; further ones of a fitting type on the
    // same object are not driven.
    for (const auto& c : target->gameObject()->Components()) {
      if (AnimatedProperties::Accepts(*prop, *c)) {
        component = c.get();
        break;
      }
    }
  }
  // Checked before the missing component, so a one-value curve on a four-value property is
  // rejected here whether or not the component exists.
  if (prop && prop->channels != curve.curve.Channels()) {
    ReportOnce(clipName, fmt::format("gives {}.{} {} values per key; it takes {}", curve.componentType,
                                     curve.componentProperty, curve.curve.Channels(), prop->channels));
    return -1;
  }
  if (!component) {
    ReportOnce(clipName, fmt::format("animates {}.{} on \"{}\", which is {}", curve.componentType,
                                     curve.componentProperty, curve.path,
                                     prop ? "not there" : "not an animatable property"));
    return -1;
  }
  PropertyBinding b;
  b.kind = ClipProperty::Component;
  b.transform = target;
  b.component = component;
  b.property = prop;
  return Add(b, component->Id());
}

Vector4 PropertyBindings::Read(int i) const {
  const PropertyBinding& b = bindings_[i];
  Transform* t = b.transform.Get();
  if (!t) return {};
  switch (b.kind) {
    case ClipProperty::LocalPosition:
      return V4(t->LocalPosition());
    case ClipProperty::LocalRotation:
      return ToVector4(t->LocalRotation());
    case ClipProperty::LocalScale:
      return V4(t->LocalScale());
    case ClipProperty::Active:
      return {t->gameObject()->ActiveSelf() ? 1.0f : 0.0f, 0, 0, 0};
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
      // Setters are called only on a real change, which spares unchanged objects whatever work a
      // setter triggers.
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
      // A blended value is a fraction, so it is cut at one half: 0.4 switches the object off, 0.5
      // switches it on.
      bool on = v.x >= 0.5f;
      if (t->gameObject()->ActiveSelf() != on) t->gameObject()->SetActive(on);
      return;
    }
    case ClipProperty::Component: {
      Component* c = b.component.Get();
      if (!c || !b.property->set) return;
      // A property without a getter cannot be compared and is therefore set on every write.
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
