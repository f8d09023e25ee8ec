/*
 * Owns an object's components and reports changes to its world. The transform is created with the
 * object and placed first in components_; other components join through AddComponent, which also
 * registers them with the world. The static finders scan the objects of World::Current() in order,
 * skipping inactive ones and those about to be destroyed.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace spire {

GameObject::GameObject(World* world, std::string name) : world_(world), name_(std::move(name)) {
  auto transform = std::make_unique<Transform>();
  transform_ = transform.get();
  transform_->gameObject_ = this;
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
  // Components go before the transform, newest first, so that none sees a half-gone object.
  while (components_.size() > 1) components_.pop_back();
  components_.clear();
}

void GameObject::SetName(std::string name) {
  name_ = std::move(name);
  // Lets look-ups cached by name, such as CachedLookup, notice the rename.
  if (world_) world_->BumpNameVersion();
}

bool GameObject::IsTemplate() const { return world_->IsTemplateStore(); }

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Taken before the change, so the world can compare old and new state.
  bool wasActive = activeInHierarchy_;
  activeSelf_ = active;
  world_->OnActiveChanged(this, wasActive);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (!type.create) {
    Log::Error("AddComponent: {} cannot be created (abstract type)", type.name);
    return nullptr;
  }
  return AddComponent(type.create());
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  // Comes last, so the world finds the component already attached and listed.
  world_->RegisterComponent(c);
  return c;
}

void GameObject::SendMessage(std::string_view method, const MethodArg& arg) {
  // Copy: a handler may add components.
  std::vector<Ref<Component>> targets;
  for (const auto& c : components_) targets.emplace_back(c.get());
  for (auto& ref : targets) {
    // Resolved just before the call, since an earlier handler may have destroyed the component;
    // those added meanwhile do not get this message.
    if (Component* c = ref.Get()) InvokeMethod(*c, method, arg);
  }
}

void GameObject::CollectChildren(std::vector<GameObject*>& out, bool includeInactive) const {
  // Templates are judged by their own flag, other objects by their state in the hierarchy. A
  // rejected object cuts off its children too; accepted ones are listed parent first.
  if (!includeInactive && !activeInHierarchy_ && !IsTemplate()) return;
  if (!includeInactive && IsTemplate() && !activeSelf_) return;
  out.push_back(const_cast<GameObject*>(this));
  for (Transform* child : transform_->Children()) child->gameObject()->CollectChildren(out, includeInactive);
}

GameObject* GameObject::Find(std::string_view name) {
  World* w = World::Current();
  if (!w) return nullptr;
  // Slots may be null, and the first match in world order wins.
  for (const auto& o : w->Objects())
    if (o && o->activeInHierarchy_ && !o->destroyPending_ && o->name_ == name) return o.get();
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  World* w = World::Current();
  if (!w) return nullptr;
  for (const auto& o : w->Objects())
    if (o && o->activeInHierarchy_ && !o->destroyPending_ && o->tag_ == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  World* w = World::Current();
  if (!w) return out;
  for (const auto& o : w->Objects())
    if (o && o->activeInHierarchy_ && !o->destroyPending_ && o->tag_ == tag) out.push_back(o.get());
  return out;
}

}  // namespace spire
