#pragma once
// Weak reference to an object or component: reads as none after the object is destroyed.
// Game code stores Ref<T> fields; raw pointers are for local, same-frame use only.

#include "engine/core/Object.h"

#include <type_traits>

namespace spire {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : id_(object ? static_cast<const Object*>(object)->Id() : ObjectId{}) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const {
    if (id_.index == 0) return nullptr;
    // Refs are only ever built from a T, so the live object in the slot is a T.
    return static_cast<T*>(Object::Find(id_));
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  operator T*() const { return Get(); }
  bool operator==(const Ref& o) const { return id_ == o.id_; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  ObjectId Id() const { return id_; }

 private:
  ObjectId id_;
};

}  // namespace spire
