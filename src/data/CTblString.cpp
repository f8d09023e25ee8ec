/*
 * Looks up translated texts by key hash, loading the language table on first use. GetLanguage
 * picks the stored choice or else the device language, Load reads that table or a fallback one,
 * and GetValue answers from keyValues. firstAutoLoad marks the table as loaded, and Destroy clears
 * it together with the texts.
 */
#include "data/CTblString.h"

#include "data/Hash.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "platform/Application.h"

namespace Brenvik::Core {
namespace {

using spire::PlayerPrefs;

const std::string kLanguagePref(CTblString::kLanguageKey);

// Language names are single words ("ChineseSimplified"); anything else cannot name a file.
bool IsLanguageName(std::string_view lang) {
  if (lang.empty() || lang.size() > 64) return false;
  for (char c : lang) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

std::string CTblString::GetLanguage() const {
  std::string device = spire::Application::SystemLanguage();
  const bool genericChinese = device == "Chinese";
  if (genericChinese) device = "ChineseSimplified";

  if (PlayerPrefs::HasKey(kLanguagePref)) {
    std::string stored = PlayerPrefs::GetString(kLanguagePref);
    if (stored != "Chinese") return stored;
    // "Chinese" names no table; it is what the device said, so it means the simplified form.
    PlayerPrefs::SetString(kLanguagePref, "ChineseSimplified");
    return "ChineseSimplified";
  }
  // Remember the mapped device language so that it stays the choice until the player picks
  // another; a stored choice is never replaced here.
  if (genericChinese) PlayerPrefs::SetString(kLanguagePref, device);
  return device;
}

bool CTblString::SetLanguage(std::string_view lang) {
  Destroy();
  // Stored before Load, which asks GetLanguage for the name. Destroy has already cleared
  // firstAutoLoad; otherwise Load would return at once without reading the new table.
  PlayerPrefs::SetString(kLanguagePref, std::string(lang));
  if (!Load()) return false;
  if (!localizationAction.Empty()) localizationAction.Invoke();
  return true;
}

bool CTblString::Load() {
  if (firstAutoLoad) return true;
  const std::string lang = GetLanguage();
  bool found = false;
  if (IsLanguageName(lang)) {
    found = LoadAsync(Format("Language/{0}.csv", lang), true);
    // LoadAsync returns true even when deciphering failed, so an empty table is caught here; the
    // fallback itself is exempt, as loading it again would not help.
    if (found && keyValues.empty() && lang != kFallbackLanguage) {
      spire::Log::Error("Language/{}.csv holds no texts; English is used", lang);
      found = false;
    }
  } else {
    spire::Log::Error("\"{}\" is not a language name; English is used", lang);
  }
  if (!found) found = LoadAsync(Format("Language/{0}.csv", kFallbackLanguage), true);
  if (!found) return false;
  // Must follow the loads: each one that finds its file runs Destroy, which resets the flag, and
  // GetValue would then reload the table on every call.
  firstAutoLoad = true;
  return true;
}

std::string CTblString::GetValue(std::string_view key) {
  Load();
  auto it = keyValues.find(Hash::RSHash(key));
  return it == keyValues.end() ? std::string() : it->second;
}

std::string CTblString::GetValue(std::string_view key, std::span<const FormatArg> args) {
  return Format(GetValue(key), args);
}

std::string CTblString::NextLine(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A backslash followed by n becomes one line feed, so the result never outgrows the reserve; a
    // backslash at the very end is copied as it is.
    if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
      out.push_back('\n');
      ++i;
    } else {
      out.push_back(value[i]);
    }
  }
  return out;
}

bool CTblString::ParserLine() {
  RequireColumns({"Key", "Value"});
  std::optional<std::string> key = ReadString("Key");
  std::optional<std::string> text = ReadString("Value");
  if (!key || !text) return true;
  if (!keyValues.try_emplace(Hash::RSHash(*key), std::move(*text)).second) {
    spire::Log::Error("【{0}】 已经存在", *key);
  }
  return true;
}

void CTblString::Destroy() {
  keyValues.clear();
  firstAutoLoad = false;
}

}  // namespace Brenvik::Core
