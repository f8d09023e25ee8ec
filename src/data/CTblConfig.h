#pragma once
// The configuration table "Data/Config.csv": columns "Key" and "Value" (texts), stored under
// the RS hash of the key.

#include "data/CCSVFile.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Brenvik::Core {

class CTblConfig : public CCSVFile<CTblConfig> {
 public:
  static constexpr std::string_view kFileName = "Data/Config.csv";

  // The value, or the empty text when the key is absent.
  std::string GetValue(std::string_view key) const;
  // 0 when the value is empty (or absent), else the value read as a decimal integer; a value
  // that is not one is logged and reads as 0.
  std::int32_t GetInt(std::string_view key) const;

  bool ParserLine() override;
  void Destroy() override;

  std::unordered_map<std::int32_t, std::string> keyValues;  // RSHash(key) -> value
};

}  // namespace Brenvik::Core
