/*
 * Keeps one record per registered component type and finds it by name or by C++ type. Add links
 * each record to its base, which lets FindMethod climb from a type to its bases, and InvokeMethod
 * uses that to call a method by name. The MethodArgAs versions convert the argument to the
 * parameter type of the bound method.
 */
#include "engine/core/TypeRegistry.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace spire {
namespace {

struct Registry {
  // Owns the records; the other two containers point into it. Holding them by unique_ptr keeps
  // their addresses fixed when the map grows.
  std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName;
  std::unordered_map<std::type_index, TypeInfo*> byType;
  std::vector<const TypeInfo*> ordered;
  std::uint64_t generation = 0;
};

Registry& R() {
  // Built on first use, so registration works whatever the order of static initialization.
  static Registry registry;
  return registry;
}

}  // namespace

const MethodFn* TypeInfo::FindMethod(std::string_view method) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    auto it = t->methods.find(std::string(method));
    if (it != t->methods.end()) return &it->second;
  }
  return nullptr;
}

TypeInfo& TypeRegistry::Add(const std::type_info& type, const std::type_info& base, const std::string& name,
                            std::function<std::unique_ptr<Component>()> create) {
  auto& r = R();
  auto& slot = r.byName[name];
  // Registering a name again refreshes the same record, so its id, bound methods and address stay.
  if (!slot) {
    slot = std::make_unique<TypeInfo>();
    slot->id = static_cast<int>(r.ordered.size()) + 1;
    r.ordered.push_back(slot.get());
  }
  slot->name = name;
  slot->create = std::move(create);
  // The base must be registered first, or the link stays null and the chain starts at this type.
  // Below a base with chain {1}, id 3 gets {1, 3}.
  auto baseIt = r.byType.find(base);
  slot->base = baseIt != r.byType.end() ? baseIt->second : nullptr;
  slot->chain = slot->base ? slot->base->chain : std::vector<int>{};
  slot->chain.push_back(slot->id);
  r.byType[type] = slot.get();
  ++r.generation;
  return *slot;
}

std::uint64_t TypeRegistry::Generation() { return R().generation; }

std::vector<const TypeInfo*> TypeRegistry::All() { return R().ordered; }

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  auto& r = R();
  auto it = r.byName.find(std::string(name));
  return it != r.byName.end() ? it->second.get() : nullptr;
}

const TypeInfo* TypeRegistry::Of(const std::type_info& type) {
  auto& r = R();
  auto it = r.byType.find(type);
  return it != r.byType.end() ? it->second : nullptr;
}

template <>
bool MethodArgAs<bool>(const MethodArg& arg) {
  if (auto* b = std::get_if<bool>(&arg)) return *b;
  if (auto* i = std::get_if<int>(&arg)) return *i != 0;
  if (auto* f = std::get_if<float>(&arg)) return *f != 0;
  // Text is not parsed: even "true" gives false.
  return false;
}

template <>
int MethodArgAs<int>(const MethodArg& arg) {
  if (auto* i = std::get_if<int>(&arg)) return *i;
  if (auto* f = std::get_if<float>(&arg)) return static_cast<int>(*f);
  if (auto* b = std::get_if<bool>(&arg)) return *b ? 1 : 0;
  // Reads leading digits: "12px" gives 12, "abc" gives 0.
  if (auto* s = std::get_if<std::string>(&arg)) return std::atoi(s->c_str());
  return 0;
}

template <>
float MethodArgAs<float>(const MethodArg& arg) {
  if (auto* f = std::get_if<float>(&arg)) return *f;
  if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
  if (auto* s = std::get_if<std::string>(&arg)) return static_cast<float>(std::atof(s->c_str()));
  return 0;
}

template <>
std::string MethodArgAs<std::string>(const MethodArg& arg) {
  if (auto* s = std::get_if<std::string>(&arg)) return *s;
  if (auto* i = std::get_if<int>(&arg)) return std::to_string(*i);
  // Writes six decimals: 1.5 becomes "1.500000".
  if (auto* f = std::get_if<float>(&arg)) return std::to_string(*f);
  return {};
}

bool InvokeMethod(Component& target, std::string_view method, const MethodArg& arg) {
  const TypeInfo* type = target.Type();
  const MethodFn* fn = type ? type->FindMethod(method) : nullptr;
  if (!fn) return false;
  (*fn)(target, arg);
  return true;
}

}  // namespace spire
