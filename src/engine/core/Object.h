#pragma once
// Base of scene objects and components. Every object gets an id in a process-wide slot table;
// a Ref<T> holds that id and reads as none once the object is gone.

#include <cstdint>

namespace spire {

struct ObjectId {
  std::uint32_t index = 0;  // 0 is never used: a default id is none
  std::uint32_t generation = 0;
  constexpr bool operator==(const ObjectId&) const = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return id_; }
  // The live object with this id, or null.
  static Object* Find(ObjectId id);

 private:
  ObjectId id_;
};

}  // namespace spire
