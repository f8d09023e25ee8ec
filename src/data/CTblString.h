#pragma once
// The localised texts: "Language/<language>.csv" (columns "Key" and "Value"), falling back to
// "Language/English.csv". The language is the English name of a language ("English",
// "ChineseSimplified"), stored in the preferences under "Language". The table loads itself on
// first use; screens that show fixed labels register in localizationAction to repaint when the
// language changes.

#include "data/CCSVFile.h"
#include "data/CallbackList.h"
#include "data/CompositeFormat.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Brenvik::Core {

class CTblString : public CCSVFile<CTblString> {
 public:
  static constexpr std::string_view kLanguageKey = "Language";  // preference
  static constexpr std::string_view kFallbackLanguage = "English";

  // Called after every successful SetLanguage.
  static inline CallbackList localizationAction;

  // The language in use: the stored choice, else the device language. A device that reports
  // the generic "Chinese" counts as "ChineseSimplified", which is stored when nothing is.
  std::string GetLanguage() const;
  // Stores `lang` and loads its table (English when it has none); true when a table loaded.
  bool SetLanguage(std::string_view lang);

  using CCSVFileBase::Load;
  // Loads the table of GetLanguage unless one is loaded; false when neither it nor English
  // exists (the table stays empty and the next call tries again).
  bool Load();

  // The text of `key`, or the empty text.
  std::string GetValue(std::string_view key);
  // The text of `key` with its format items filled from `args`.
  std::string GetValue(std::string_view key, std::span<const FormatArg> args);
  template <class... A>
  requires(sizeof...(A) > 0 && (std::is_constructible_v<FormatArg, const A&> && ...)) std::string
      GetValue(std::string_view key, const A&... args) {
    const FormatArg list[] = {FormatArg(args)...};
    return GetValue(key, std::span<const FormatArg>(list));
  }

  // Every two-character sequence backslash-n replaced by a line feed.
  static std::string NextLine(std::string_view value);

  bool ParserLine() override;
  void Destroy() override;

  std::unordered_map<std::int32_t, std::string> keyValues;  // RSHash(key) -> text
  bool firstAutoLoad = false;                               // the table holds a loaded language
};

}  // namespace Brenvik::Core
