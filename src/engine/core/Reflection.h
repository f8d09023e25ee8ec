/*
 * Turns a typed C++ field into a type-erased FieldRef, so that one visitor can handle fields of
 * many types. A type's VisitFields passes its members to FieldVisitor::Field, which calls
 * MakeField and hands the result to the virtual Visit. The visitor switches on the kind, casts the
 * pointer to match, and for references, resources, lists and structs goes through a table of
 * function pointers. Lists and structs lead back into MakeField, so nested data is walked by the
 * same path.
 */
#pragma once
// Field and method reflection for components: one visitor walks a component's fields for
// loading from JSON, copying templates and debugging; bindable methods are called by name
// (button handlers, animation events).

#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace spire {

class Component;
class GameObject;
class Resource;
class FieldVisitor;

// A 32-bit mask of layers.
struct LayerMask {
  std::uint32_t value = 0;
  constexpr LayerMask() = default;
  constexpr LayerMask(std::uint32_t v) : value(v) {}
  constexpr operator std::uint32_t() const { return value; }
  // The layer must be 0 to 31, as a wider shift is undefined. A value of 5 holds layers 0 and 2: 5
  // >> 2 is 1, whose low bit is set, while 5 >> 1 is 2, whose low bit is not.
  constexpr bool Contains(int layer) const { return (value >> layer) & 1u; }
};

// The kind decides how FieldRef::ptr and FieldRef::ops may be cast, so a new kind needs a branch
// in MakeField and handling in the visitors. Enumerations are reported as Int.
enum class FieldKind {
  Bool,
  Int,
  Float,
  String,
  Vector2,
  Vector3,
  Vector4,
  Quaternion,
  Color,
  LayerMask,
  ObjectRef,     // Ref<GameObject>: "#path" inside the file, "@Prefabs/X" for a template
  ComponentRef,  // Ref<T> of a component type: "#path" (the first T on that object)
  Resource,      // std::shared_ptr<T> of a resource type: "@path"
  List,          // std::vector<E>
  Struct,        // a plain type with VisitFields(FieldVisitor&)
};

struct FieldRef;

// Access to a Ref<E> by code that knows only Component. Setting null clears the field and counts
// as success; a component of another type also clears it, but returns false. Call accepts first to
// test a value without touching the field.
struct ComponentRefOps {
  Component* (*get)(const void* field);
  bool (*set)(void* field, Component* value);  // false when the value is not of the field's type
  bool (*accepts)(const Component* value);     // the value is of the field's type
};
// The same scheme for std::shared_ptr<E>: set shares ownership on success and empties the field on
// a type mismatch. load only returns the resource; storing it takes a separate call to set.
struct ResourceOps {
  std::shared_ptr<Resource> (*get)(const void* field);
  bool (*set)(void* field, const std::shared_ptr<Resource>& value);
  std::shared_ptr<Resource> (*load)(std::string_view path);
};
// The FieldRef from at points into the vector's own storage, so a later resize can leave it
// dangling. The index is not checked and must be below size.
struct ListOps {
  std::size_t (*size)(const void* list);
  void (*resize)(void* list, std::size_t n);
  FieldRef (*at)(void* list, std::size_t i);
};
struct StructOps {
  void (*visit)(void* value, FieldVisitor& visitor);
};

// A non-owning view, valid only while the field it points to stays alive and in place. The ops
// table is static and outlives it; it is null for the plain kinds.
struct FieldRef {
  FieldKind kind = FieldKind::Int;
  void* ptr = nullptr;
  const void* ops = nullptr;  // ComponentRefOps, ResourceOps, ListOps or StructOps
};

template <class T>
FieldRef MakeField(T& value);

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Visit(const char* name, const FieldRef& field) = 0;

  template <class T>
  void Field(const char* name, T& value) {
    Visit(name, MakeField(value));
  }
};

// ---- MakeField: maps a C++ field type to its kind.

template <class T>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {
  using Element = E;
};
template <class T>
struct IsRef : std::false_type {};
template <class E>
struct IsRef<Ref<E>> : std::true_type {
  using Element = E;
};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class E>
struct IsSharedPtr<std::shared_ptr<E>> : std::true_type {
  using Element = E;
};

// Satisfied by a type on which VisitFields can be called with a FieldVisitor; no base class is
// needed.
template <class T>
concept VisitableStruct = requires(T& t, FieldVisitor& v) {
  t.VisitFields(v);
};

// Defined beside the resource cache, so this header needs no knowledge of how resources are
// loaded.
std::shared_ptr<Resource> LoadResourceOfType(const std::type_info& type, std::string_view path);

// The branches are tested in order and the first match wins, so exact types come before the
// general patterns. A std::vector<Ref<E>> becomes a List, and its at calls MakeField on an
// element, which gives a ComponentRef.
template <class T>
FieldRef MakeField(T& value) {
  void* p = &value;
  if constexpr (std::is_same_v<T, bool>)
    return {FieldKind::Bool, p, nullptr};
  else if constexpr (std::is_enum_v<T>) {
    // Visitors reach an enumeration through an int pointer, so a smaller or larger one would be
    // read and written at the wrong size.
    static_assert(sizeof(T) == sizeof(int), "enumerations are 32-bit");
    return {FieldKind::Int, p, nullptr};
  } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, std::int32_t>)
    return {FieldKind::Int, p, nullptr};
  else if constexpr (std::is_same_v<T, float>)
    return {FieldKind::Float, p, nullptr};
  else if constexpr (std::is_same_v<T, std::string>)
    return {FieldKind::String, p, nullptr};
  else if constexpr (std::is_same_v<T, Vector2>)
    return {FieldKind::Vector2, p, nullptr};
  else if constexpr (std::is_same_v<T, Vector3>)
    return {FieldKind::Vector3, p, nullptr};
  else if constexpr (std::is_same_v<T, Vector4>)
    return {FieldKind::Vector4, p, nullptr};
  else if constexpr (std::is_same_v<T, Quaternion>)
    return {FieldKind::Quaternion, p, nullptr};
  else if constexpr (std::is_same_v<T, Color>)
    return {FieldKind::Color, p, nullptr};
  else if constexpr (std::is_same_v<T, LayerMask>)
    return {FieldKind::LayerMask, p, nullptr};
  else if constexpr (std::is_same_v<T, Ref<GameObject>>)
    return {FieldKind::ObjectRef, p, nullptr};
  else if constexpr (IsRef<T>::value) {
    using E = typename IsRef<T>::Element;
    // One table exists per element type, built on first use and kept until exit, so the address
    // stored in the FieldRef stays valid. The dynamic_cast needs E to be a complete type wherever
    // this is instantiated.
    static const ComponentRefOps ops{
        [](const void* f) -> Component* { return static_cast<const Ref<E>*>(f)->Get(); },
        [](void* f, Component* c) {
          E* typed = c ? dynamic_cast<E*>(c) : nullptr;
          *static_cast<Ref<E>*>(f) = typed;
          return c == nullptr || typed != nullptr;
        },
        [](const Component* c) { return dynamic_cast<const E*>(c) != nullptr; }};
    return {FieldKind::ComponentRef, p, &ops};
  } else if constexpr (IsSharedPtr<T>::value) {
    using E = typename IsSharedPtr<T>::Element;
    static const ResourceOps ops{
        [](const void* f) -> std::shared_ptr<Resource> { return *static_cast<const std::shared_ptr<E>*>(f); },
        [](void* f, const std::shared_ptr<Resource>& r) {
          auto typed = std::dynamic_pointer_cast<E>(r);
          *static_cast<std::shared_ptr<E>*>(f) = typed;
          return r == nullptr || typed != nullptr;
        },
        [](std::string_view path) { return LoadResourceOfType(typeid(E), path); }};
    return {FieldKind::Resource, p, &ops};
  } else if constexpr (IsVector<T>::value) {
    using E = typename IsVector<T>::Element;
    // std::vector<bool> packs its elements into bits and returns proxies, so there is no bool
    // whose address MakeField could take.
    static_assert(!std::is_same_v<E, bool>, "use std::vector<int> for lists of flags");
    static const ListOps ops{
        [](const void* l) { return static_cast<const std::vector<E>*>(l)->size(); },
        [](void* l, std::size_t n) { static_cast<std::vector<E>*>(l)->resize(n); },
        [](void* l, std::size_t i) { return MakeField((*static_cast<std::vector<E>*>(l))[i]); }};
    return {FieldKind::List, p, &ops};
  } else if constexpr (VisitableStruct<T>) {
    static const StructOps ops{
        [](void* v, FieldVisitor& visitor) { static_cast<T*>(v)->VisitFields(visitor); }};
    return {FieldKind::Struct, p, &ops};
  } else {
    // The condition depends on T, so it fails only when an unsupported type is actually used.
    static_assert(sizeof(T) == 0, "this field type cannot be visited");
  }
}

// ---- Methods callable by name.

using MethodArg = std::variant<std::monostate, bool, int, float, std::string>;

}  // namespace spire
