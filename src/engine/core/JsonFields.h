#pragma once
// Typed reads of the members of a JSON object that never throw. Every JSON loader (templates,
// scenes, clips, controllers, materials, sprites, camera data) reads its keys through this, so a
// value of the wrong type costs one log line and the default, never the game:
//
//   JsonFields f(layer, "animation: controller \"Hero\" layer 0");
//   float weight = f.Float("weight", 1.0f);   // "weight": "x" → logged, 1.0
//
// A missing key gives the default quietly. Numbers are converted with range checks: an integer
// out of range is logged and clamped, a float past the float range is clamped.

#include <nlohmann/json_fwd.hpp>

#include <climits>
#include <string>
#include <string_view>

namespace spire {

// A JSON number as a float, clamped to the finite float range; false for anything else.
bool JsonToFloat(const nlohmann::json& j, float& out);
// A JSON number as an int in [lo, hi]; false for anything else (fractions are truncated).
// `clamped` tells whether the value lay outside the range.
bool JsonToInt(const nlohmann::json& j, int& out, bool& clamped, int lo = INT_MIN, int hi = INT_MAX);

class JsonFields {
 public:
  // `where` names the file and the part of it, for the log lines. A value that is not an object
  // reads as an empty one.
  JsonFields(const nlohmann::json& object, std::string where);

  const nlohmann::json* Find(std::string_view key) const;  // none when missing
  bool Has(std::string_view key) const { return Find(key) != nullptr; }

  bool Bool(std::string_view key, bool fallback) const;
  int Int(std::string_view key, int fallback, int lo = INT_MIN, int hi = INT_MAX) const;
  float Float(std::string_view key, float fallback) const;
  std::string String(std::string_view key, std::string fallback = {}) const;

  const std::string& Where() const { return where_; }
  // Logs "<where>: \"key\" must be <expected>, not <value>".
  void WrongType(std::string_view key, std::string_view expected) const;

 private:
  const nlohmann::json& object_;
  std::string where_;
};

}  // namespace spire
