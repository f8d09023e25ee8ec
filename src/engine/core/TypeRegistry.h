#pragma once
// The registry of component types: name, base, factory and bindable methods. Each subsystem
// has one registration function that registers all of its types, e.g.
//
//   TypeRegistry::Register<Rotator, Component>("Rotator")
//       .Method("Spin", &Rotator::Spin)          // void Spin()
//       .Method("SetSpeed", &Rotator::SetSpeed); // void SetSpeed(float)

#include "engine/core/Reflection.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace spire {

class Component;

using MethodFn = std::function<void(Component& target, const MethodArg& arg)>;

struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  std::function<std::unique_ptr<Component>()> create;  // null for abstract types
  std::unordered_map<std::string, MethodFn> methods;

  const MethodFn* FindMethod(std::string_view method) const;  // searches the bases too
  bool IsA(const TypeInfo& other) const;
};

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
    std::function<std::unique_ptr<Component>()> create;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
      create = [] { return std::unique_ptr<Component>(new T()); };
    return TypeBuilder<T>(Add(typeid(T), typeid(Base), name, std::move(create)));
  }

  static const TypeInfo* Find(std::string_view name);
  static const TypeInfo* Of(const std::type_info& type);
  template <class T>
  static const TypeInfo* Of() {
    return Of(typeid(T));
  }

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
