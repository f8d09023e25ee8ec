#pragma once
// A scene object: a name, tag, layer and active flag, a Transform, and components.
// Objects are created by the world (World::CreateGameObject, Instantiate, templates, scenes)
// and owned by it; hold them through Ref<GameObject>.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace spire {

struct TypeInfo;

class GameObject final : public Object {
 public:
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name);  // World::NameVersion changes
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform* transform() const { return transform_; }
  World* GetWorld() const { return world_; }
  bool IsTemplate() const;  // part of a loaded template, never ticked
  bool IsDestroyPending() const { return destroyPending_; }

  template <class T>
  T* AddComponent() {
    auto component = std::unique_ptr<Component>(new T());
    component->ticks_ = TickMaskOf<T>();
    return static_cast<T*>(AddComponent(std::move(component)));
  }
  Component* AddComponent(const TypeInfo& type);
  Component* AddComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Calls fn(T&) for each component that is a T, in order, without building a list; fn must
  // not add or remove components of this object.
  template <class T, class F>
  void ForEachComponent(F&& fn) const {
    for (const auto& c : components_) {
      if (c->destroyPending_) continue;
      if (T* t = ComponentAs<T>(c.get())) fn(*t);
    }
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Calls the bound method `method` on every component that has it.
  void SendMessage(std::string_view method, const MethodArg& arg = {});

  // First active object with this name / tag in the current world, or null.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

 private:
  friend class World;
  friend class Transform;
  GameObject(World* world, std::string name);

  void CollectChildren(std::vector<GameObject*>& out, bool includeInactive) const;

  World* world_ = nullptr;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set when the world first activates the object
  bool destroyPending_ = false;
  bool persistent_ = false;  // survives scene loads
  bool building_ = false;    // made by a loader and not yet activated
  int sceneHandle_ = 0;
  std::size_t worldIndex_ = 0;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

// ---- templates

namespace detail {
// The language's cast, for a component of an unregistered type (every object's Transform, test
// types) or a wanted type that is not registered. Its answer depends on the component's dynamic
// type only, so the last one is remembered per T: a walk over many objects asks about the same
// few types again and again, and each cast costs name compares.
template <class T>
T* CastByLanguage(Component* c) {
  struct Last {
    const std::type_info* type = nullptr;
    bool is = false;
  };
  static thread_local Last last;
  const std::type_info& type = typeid(*c);
  if (last.type != &type) last = {&type, dynamic_cast<T*>(c) != nullptr};
  return last.is ? static_cast<T*>(c) : nullptr;
}
}  // namespace detail

template <class T>
T* ComponentAs(Component* c) {
  if constexpr (std::is_same_v<T, Component>) {
    return c;
  } else {
    const TypeInfo* wanted = TypeRegistry::Of<T>();
    const TypeInfo* type = wanted ? c->Type() : nullptr;
    if (type) return type->IsA(*wanted) ? static_cast<T*>(c) : nullptr;
    return detail::CastByLanguage<T>(c);
  }
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (c->destroyPending_) continue;
    if (T* t = ComponentAs<T>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (c->destroyPending_) continue;
    if (T* t = ComponentAs<T>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (includeInactive || activeInHierarchy_ || IsTemplate()) {
    if (T* t = GetComponent<T>()) return t;
  }
  for (Transform* child : transform_->Children()) {
    GameObject* go = child->gameObject();
    if (!includeInactive && !go->activeSelf_) continue;
    if (T* t = go->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<GameObject*> objects;
  CollectChildren(objects, includeInactive);
  std::vector<T*> out;
  for (GameObject* go : objects) {
    for (T* t : go->GetComponents<T>()) out.push_back(t);
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (Transform* t = transform_; t; t = t->Parent()) {
    if (T* c = t->gameObject()->GetComponent<T>()) return c;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace spire
