#pragma once
// A world-wide look-up for callers that ask for the same type every frame (the bot, the
// headless host): it keeps every component of type T in world order and walks the world again
// only when components of that type were added or removed since (World::VersionOf). Activation
// is checked on each call, so the answers are those of World::FindObjectOfType/FindObjectsOfType.
// Given object names, it keeps only the T on objects of those names (walking again after a
// rename too): for callers that look for a few named things among many.

#include "engine/core/Ref.h"
#include "engine/core/World.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace spire {

template <class T>
class CachedLookup {
 public:
  CachedLookup() = default;
  explicit CachedLookup(std::initializer_list<std::string_view> names) : names_(names) {}

  // The first active one, as World::FindObjectOfType<T>().
  T* First(const World& world) {
    Refresh(world);
    for (const Ref<T>& ref : all_)
      if (T* t = Live(ref)) return t;
    return nullptr;
  }
  // Calls fn(T&) for each active one in world order until it returns true; true when one did.
  template <class F>
  bool AnyOf(const World& world, F&& fn) {
    Refresh(world);
    for (const Ref<T>& ref : all_)
      if (T* t = Live(ref); t && fn(*t)) return true;
    return false;
  }

 private:
  static T* Live(const Ref<T>& ref) {
    T* t = ref.Get();
    return t && !t->IsDestroyPending() && t->gameObject()->ActiveInHierarchy() ? t : nullptr;
  }
  void Refresh(const World& world) {
    const TypeInfo* type = TypeRegistry::Of<T>();
    const std::uint64_t version = world.VersionOf(type);
    const std::uint64_t names = names_.empty() ? 0 : world.NameVersion();
    if (world_ == &world && version_ == version && type_ == type && namesVersion_ == names) return;
    world_ = &world;
    version_ = version;
    type_ = type;
    namesVersion_ = names;
    all_.clear();
    for (const auto& o : world.Objects()) {
      if (!o || !Named(*o)) continue;
      o->template ForEachComponent<T>([this](T& t) { all_.emplace_back(&t); });
    }
  }
  bool Named(const GameObject& o) const {
    if (names_.empty()) return true;
    for (std::string_view name : names_)
      if (o.Name() == name) return true;
    return false;
  }

  const World* world_ = nullptr;
  std::uint64_t version_ = 0;
  const TypeInfo* type_ = nullptr;
  std::uint64_t namesVersion_ = 0;
  std::vector<std::string_view> names_;  // empty: every T
  std::vector<Ref<T>> all_;
};

}  // namespace spire
