/*
 * Turns members of a parsed JSON object into plain C++ values, falling back instead of throwing
 * when the type is wrong. Each typed getter looks its key up through Find, gives the fallback
 * quietly if nothing is there, and otherwise checks the JSON type before converting; a mismatch is
 * logged by WrongType. The two free functions hold the numeric range rules, so Int and Float only
 * choose what to log. The object is kept by reference and must outlive its reader.
 */
#include "engine/core/JsonFields.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

namespace spire {
namespace {

// Long values are cut in log lines: a broken file should not flood the log.
std::string Shown(const nlohmann::json& j) {
  // Invalid UTF-8 is replaced here; the default handler would throw while a warning is being
  // built.
  std::string s = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (s.size() > 80) s = s.substr(0, 77) + "...";
  return s;
}

}  // namespace

bool JsonToFloat(const nlohmann::json& j, float& out) {
  if (!j.is_number()) return false;
  double d = j.get<double>();
  if (std::isnan(d)) return false;
  // Clamped while still a double, so 1e300 becomes FLT_MAX instead of overflowing in the cast.
  out = static_cast<float>(std::clamp(d, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
  return true;
}

bool JsonToInt(const nlohmann::json& j, int& out, bool& clamped, int lo, int hi) {
  clamped = false;
  if (j.is_number_integer()) {
    std::int64_t v = 0;
    if (j.is_number_unsigned()) {
      auto u = j.get<std::uint64_t>();
      // Capped first: a larger unsigned value would turn negative in the cast and clamp to lo
      // instead of hi.
      v = u > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(u);
    } else {
      v = j.get<std::int64_t>();
    }
    clamped = v < lo || v > hi;
    out = static_cast<int>(std::clamp<std::int64_t>(v, lo, hi));
    return true;
  }
  if (j.is_number_float()) {
    double d = j.get<double>();
    if (std::isnan(d)) return false;
    // The upper test is hi + 1 because fractions are truncated: with hi = 10, 10.7 gives 10
    // unreported, while 11.0 is reported.
    clamped = !(d >= lo && d < static_cast<double>(hi) + 1.0);
    // Both bounds are settled before the cast, which is undefined for a double outside the int
    // range.
    out = d <= lo ? lo : d >= hi ? hi : static_cast<int>(d);
    return true;
  }
  return false;
}

JsonFields::JsonFields(const nlohmann::json& object, std::string where)
    : object_(object), where_(std::move(where)) {}

const nlohmann::json* JsonFields::Find(std::string_view key) const {
  if (!object_.is_object()) return nullptr;
  auto it = object_.find(key);
  return it == object_.end() ? nullptr : &*it;
}

void JsonFields::WrongType(std::string_view key, std::string_view expected) const {
  const nlohmann::json* v = Find(key);
  Log::Warning("{}: \"{}\" must be {}, not {}", where_, key, expected,
               v ? Shown(*v) : std::string("nothing"));
}

bool JsonFields::Bool(std::string_view key, bool fallback) const {
  const nlohmann::json* v = Find(key);
  if (!v) return fallback;
  if (v->is_boolean()) return v->get<bool>();
  WrongType(key, "true or false");
  return fallback;
}

int JsonFields::Int(std::string_view key, int fallback, int lo, int hi) const {
  const nlohmann::json* v = Find(key);
  if (!v) return fallback;
  int out = fallback;
  bool clamped = false;
  if (!JsonToInt(*v, out, clamped, lo, hi)) {
    WrongType(key, "a whole number");
    return fallback;
  }
  if (clamped) Log::Warning("{}: \"{}\" is out of range ({}); {} is used", where_, key, Shown(*v), out);
  return out;
}

float JsonFields::Float(std::string_view key, float fallback) const {
  const nlohmann::json* v = Find(key);
  if (!v) return fallback;
  float out = fallback;
  if (JsonToFloat(*v, out)) return out;
  WrongType(key, "a number");
  return fallback;
}

std::string JsonFields::String(std::string_view key, std::string fallback) const {
  const nlohmann::json* v = Find(key);
  if (!v) return fallback;
  if (v->is_string()) return v->get<std::string>();
  WrongType(key, "a text");
  return fallback;
}

}  // namespace spire
