/*
 * Combines the surface values of two colliders and reads materials from JSON. RegisterLoader ties
 * Parse to the ".physicMaterial" extension. Parse starts from a material with default values and
 * overwrites what it can read, so a bad entry costs a warning and only an unusable document gives
 * null. Combine ranks the two rules with Priority and applies the higher one.
 */
#include "engine/physics/PhysicMaterial.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace spire {
namespace {

// Ranks the rules by name, so the outcome of Combine does not hang on the numeric values of the
// enum.
int Priority(PhysicMaterialCombine rule) {
  switch (rule) {
    case PhysicMaterialCombine::Average:
      return 0;
    case PhysicMaterialCombine::Minimum:
      return 1;
    case PhysicMaterialCombine::Multiply:
      return 2;
    case PhysicMaterialCombine::Maximum:
      return 3;
  }
  return 0;
}

// Accepts a rule as its exact name or as a number from 0 to 3. On failure `out` is left alone, so
// the material keeps its default rule.
bool ReadCombine(const nlohmann::json& j, PhysicMaterialCombine& out) {
  if (j.is_number_integer()) {
    int v = 0;
    bool clamped = false;
    // A number outside the range is refused, not replaced by the nearest valid rule.
    if (!JsonToInt(j, v, clamped, 0, 3) || clamped) return false;
    out = static_cast<PhysicMaterialCombine>(v);
    return true;
  }
  if (!j.is_string()) return false;
  const std::string s = j.get<std::string>();
  if (s == "Average")
    out = PhysicMaterialCombine::Average;
  else if (s == "Multiply")
    out = PhysicMaterialCombine::Multiply;
  else if (s == "Minimum")
    out = PhysicMaterialCombine::Minimum;
  else if (s == "Maximum")
    out = PhysicMaterialCombine::Maximum;
  else
    return false;
  return true;
}

}  // namespace

const PhysicMaterial& PhysicMaterial::Default() {
  // Built on the first call and then shared by all callers.
  static const PhysicMaterial material;
  return material;
}

float PhysicMaterial::Combine(float a, PhysicMaterialCombine ruleA, float b, PhysicMaterialCombine ruleB) {
  // On a tie both rules are the same, so swapping the two sides gives the same result. For
  // example, 0.5 with Average and 0.4 with Multiply gives 0.2, since Multiply ranks higher.
  PhysicMaterialCombine rule = Priority(ruleA) >= Priority(ruleB) ? ruleA : ruleB;
  switch (rule) {
    case PhysicMaterialCombine::Average:
      return (a + b) * 0.5f;
    case PhysicMaterialCombine::Minimum:
      return std::min(a, b);
    case PhysicMaterialCombine::Multiply:
      return a * b;
    case PhysicMaterialCombine::Maximum:
      return std::max(a, b);
  }
  return (a + b) * 0.5f;
}

std::shared_ptr<PhysicMaterial> PhysicMaterial::Parse(std::string_view text, std::string_view source) {
  // The last argument turns exceptions off; malformed text yields a discarded value, tested next.
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error("physics: material \"{}\" is not a JSON object", source);
    return nullptr;
  }
  auto material = std::make_shared<PhysicMaterial>();
  // Stands in until a "name" entry replaces it.
  material->name = std::string(source);
  for (auto& [key, value] : doc.items()) {
    // A known key with a value of the wrong type falls through to the last branch, so it is
    // reported just like an unknown key.
    bool ok = true;
    if (key == "name" && value.is_string())
      material->name = value.get<std::string>();
    else if (key == "dynamicFriction" && value.is_number())
      JsonToFloat(value, material->dynamicFriction);
    else if (key == "staticFriction" && value.is_number())
      JsonToFloat(value, material->staticFriction);
    else if (key == "bounciness" && JsonToFloat(value, material->bounciness))
      material->bounciness = std::clamp(material->bounciness, 0.0f, 1.0f);
    else if (key == "frictionCombine")
      ok = ReadCombine(value, material->frictionCombine);
    else if (key == "bounceCombine")
      ok = ReadCombine(value, material->bounceCombine);
    else
      ok = false;
    if (!ok) Log::Warning("physics: material \"{}\": ignored entry \"{}\"", source, key);
  }
  // Friction is limited only from below: -0.5 becomes 0, while 1.5 stays.
  material->dynamicFriction = std::max(0.0f, material->dynamicFriction);
  material->staticFriction = std::max(0.0f, material->staticFriction);
  return material;
}

void PhysicMaterial::RegisterLoader() {
  Resources::RegisterLoader<PhysicMaterial>({".physicMaterial"},
                                            [](const std::string& full) -> std::shared_ptr<Resource> {
                                              std::ifstream in(full, std::ios::binary);
                                              std::ostringstream ss;
                                              // If the file cannot be opened, the text stays
                                              // empty, and Parse logs an error and returns null.
                                              ss << in.rdbuf();
                                              return Parse(ss.str(), full);
                                            });
}

}  // namespace spire
