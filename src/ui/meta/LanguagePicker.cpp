/*
 * Keeps the check mark, languageSelected and the localisation table in step. Entries are found by
 * exact object name, and a missing list or entry gives an empty result. MarkCurrent should run
 * before Pick, which relies on languageSelected to find the old mark.
 */
#include "ui/meta/LanguagePicker.h"

#include "data/CTblString.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void LanguagePicker::MarkCurrent() {
  languageSelected = Brenvik::Core::CTblString::Instance().GetLanguage();
  SetLanguage(languageSelected, true);
}

spire::Transform* LanguagePicker::SetLanguage(const std::string& language, bool selected) {
  spire::Transform* list = content.Get();
  if (!list) return nullptr;
  for (spire::Transform* entry : list->Children()) {
    if (entry->gameObject()->Name() != language) continue;
    if (spire::Transform* mark = entry->GetChild(0)) mark->gameObject()->SetActive(selected);
    return entry;
  }
  return nullptr;
}

std::string LanguagePicker::DisplayName(const std::string& language) const {
  spire::Transform* list = content.Get();
  if (!list) return {};
  for (spire::Transform* entry : list->Children()) {
    if (entry->gameObject()->Name() != language) continue;
    spire::Transform* label = entry->GetChild(1);
    auto* text = label ? label->gameObject()->GetComponent<spire::Text>() : nullptr;
    return text ? text->text : std::string();
  }
  return {};
}

bool LanguagePicker::Pick(const std::string& language) {
  if (language == languageSelected) return false;
  // The old mark is cleared while languageSelected still names its entry. A language without an
  // entry gets no mark but still becomes the table's language.
  SetLanguage(languageSelected, false);
  languageSelected = language;
  SetLanguage(language, true);
  Brenvik::Core::CTblString::Instance().SetLanguage(language);
  return true;
}
