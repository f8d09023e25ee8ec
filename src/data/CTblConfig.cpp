/*
 * Stores settings as text under the hash of their key and converts them to numbers on request.
 * Both getters hash the key they are given in the same way as ParserLine, so only hashes are
 * compared and the key's own text is not kept.
 */
#include "data/CTblConfig.h"

#include "data/Hash.h"
#include "engine/core/Log.h"

#include <charconv>

namespace Brenvik::Core {

std::string CTblConfig::GetValue(std::string_view key) const {
  auto it = keyValues.find(Hash::RSHash(key));
  return it == keyValues.end() ? std::string() : it->second;
}

std::int32_t CTblConfig::GetInt(std::string_view key) const {
  auto it = keyValues.find(Hash::RSHash(key));
  // An empty value returns before the parse and so is not logged; one made of spaces alone is
  // trimmed to nothing and is.
  if (it == keyValues.end() || it->second.empty()) return 0;
  std::string_view text = it->second;
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
    spire::Log::Error("Configuration value of {} is \"{}\", not a whole number; 0 is used", key, it->second);
    return 0;
  }
  return value;
}

bool CTblConfig::ParserLine() {
  RequireColumns({"Key", "Value"});
  std::optional<std::string> key = ReadString("Key");
  std::optional<std::string> value = ReadString("Value");
  if (!key || !value) return true;
  // try_emplace leaves the stored value alone when the hash is already present, which keeps the
  // first row.
  if (!keyValues.try_emplace(Hash::RSHash(*key), std::move(*value)).second) {
    spire::Log::Error("{} row {}: key {} is already defined; the first value is kept", FileName(),
                      RowNumber(), *key);
  }
  return true;
}

void CTblConfig::Destroy() { keyValues.clear(); }

}  // namespace Brenvik::Core
