#pragma once
// LanguagePicker: what both language screens share. The entries are the direct children of
// `content`, each named like a language file ("English", "ChineseSimplified"); an entry's
// child 0 is its check mark, child 1 (when present) carries its display name.

#include "engine/core/Transform.h"

#include <string>

class LanguagePicker {
 public:
  spire::Ref<spire::Transform> content;
  std::string languageSelected;

  // Marks the language in use (the localisation table's).
  void MarkCurrent();
  // Shows or hides the entry's check mark; returns the entry (none when no entry has the name).
  spire::Transform* SetLanguage(const std::string& language, bool selected);
  // The entry's display name (the text of its child 1), or the empty text.
  std::string DisplayName(const std::string& language) const;
  // Moves the mark to `language` and switches the table to it; false (nothing done) when it is
  // the one marked already.
  bool Pick(const std::string& language);
};
