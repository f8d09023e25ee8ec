#pragma once
// The registry of component types: name, base, factory and bindable methods. Each subsystem
// has one registration function that registers all of its types, e.g.
//
//   TypeRegistry::Register<Rotator, Component>("Rotator")
//       .Method("Spin", &Rotator::Spin)          // void Spin()
//       .Method("SetSpeed", &Rotator::SetSpeed); // void SetSpeed(float)

#include "engine/core/Reflection.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace spire {

class Component;

// Which ticks a component type overrides, found when the type is registered (or added by its
// static type): the world keeps only those components in each tick list.
inline constexpr std::uint8_t kTickFixed = 1;
inline constexpr std::uint8_t kTickUpdate = 2;
inline constexpr std::uint8_t kTickLate = 4;
inline constexpr std::uint8_t kTickAll = kTickFixed | kTickUpdate | kTickLate;

using MethodFn = std::function<void(Component& target, const MethodArg& arg)>;

struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  std::function<std::unique_ptr<Component>()> create;  // null for abstract types
  std::unordered_map<std::string, MethodFn> methods;
  int id = 0;                                      // small and unique, from 1 in registration order
  std::vector<int> chain;                          // ids from the topmost registered base down to this type
  std::uint8_t ticks = kTickAll;                   // kTick* bits
  bool (*isInstance)(const Component&) = nullptr;  // the language's own answer, for checks

  const MethodFn* FindMethod(std::string_view method) const;  // searches the bases too
  // This type or one of its bases (a constant-time test on the id chain).
  bool IsA(const TypeInfo& other) const {
    const std::size_t depth = other.chain.size() - 1;
    return depth < chain.size() && chain[depth] == other.id;
  }
};

namespace detail {
// The ticks are public in Component, so a type that does not redeclare one names Component's own
// (a member pointer of type void (Component::*)()). A redeclaration, which is an override, either
// has another member pointer type or, declared protected or private, cannot be named here.
using PlainTick = void (Component::*)();
template <class T>
constexpr bool OverridesFixedUpdate() {
  if constexpr (requires { &T::FixedUpdate; })
    return !std::is_same_v<decltype(&T::FixedUpdate), PlainTick>;
  else
    return true;
}
template <class T>
constexpr bool OverridesUpdate() {
  if constexpr (requires { &T::Update; })
    return !std::is_same_v<decltype(&T::Update), PlainTick>;
  else
    return true;
}
template <class T>
constexpr bool OverridesLateUpdate() {
  if constexpr (requires { &T::LateUpdate; })
    return !std::is_same_v<decltype(&T::LateUpdate), PlainTick>;
  else
    return true;
}
}  // namespace detail

// The ticks T overrides (itself or through a base), found at compile time.
template <class T>
constexpr std::uint8_t TickMaskOf() {
  return static_cast<std::uint8_t>((detail::OverridesFixedUpdate<T>() ? kTickFixed : 0) |
                                   (detail::OverridesUpdate<T>() ? kTickUpdate : 0) |
                                   (detail::OverridesLateUpdate<T>() ? kTickLate : 0));
}

// Reads an argument as the type a bound method takes (ints and floats convert).
template <class A>
A MethodArgAs(const MethodArg& arg);

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  TypeBuilder& Method(const std::string& name, void (T::*fn)()) {
    info_.methods[name] = [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); };
    return *this;
  }
  template <class A>
  TypeBuilder& Method(const std::string& name, void (T::*fn)(A)) {
    using Plain = std::remove_cvref_t<A>;
    info_.methods[name] = [fn](Component& c, const MethodArg& arg) {
      (static_cast<T&>(c).*fn)(MethodArgAs<Plain>(arg));
    };
    return *this;
  }

 private:
  TypeInfo& info_;
};

class TypeRegistry {
 public:
  template <class T, class Base>
  static TypeBuilder<T> Register(const std::string& name) {
    static_assert(std::is_base_of_v<Base, T> && std::is_base_of_v<Component, Base>);
    std::function<std::unique_ptr<Component>()> create;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
      create = [] { return std::unique_ptr<Component>(new T()); };
    TypeInfo& info = Add(typeid(T), typeid(Base), name, std::move(create));
    info.ticks = TickMaskOf<T>();
    info.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    return TypeBuilder<T>(info);
  }

  static const TypeInfo* Find(std::string_view name);
  static const TypeInfo* Of(const std::type_info& type);
  // The registered type of T, looked up once (null while T is not registered).
  template <class T>
  static const TypeInfo* Of() {
    static const TypeInfo* cached = nullptr;
    static std::uint64_t seen = ~std::uint64_t{0};
    if (!cached && seen != Generation()) {
      seen = Generation();
      cached = Of(typeid(T));
    }
    return cached;
  }
  // Changes whenever a type is registered.
  static std::uint64_t Generation();
  // Every registered type, in registration order.
  static std::vector<const TypeInfo*> All();

 private:
  static TypeInfo& Add(const std::type_info& type, const std::type_info& base, const std::string& name,
                       std::function<std::unique_ptr<Component>()> create);
};

// Calls a bound method by name; false when the type has no such method.
bool InvokeMethod(Component& target, std::string_view method, const MethodArg& arg = {});

}  // namespace spire

namespace spire {
template <>
bool MethodArgAs<bool>(const MethodArg& arg);
template <>
int MethodArgAs<int>(const MethodArg& arg);
template <>
float MethodArgAs<float>(const MethodArg& arg);
template <>
std::string MethodArgAs<std::string>(const MethodArg& arg);
}  // namespace spire
