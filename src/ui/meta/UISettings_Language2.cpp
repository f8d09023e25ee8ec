/*
 * A language picker screen that also stores the marked language's display name in the preferences.
 * It passes its fields to a LanguagePicker helper through Picker() and copies languageSelected
 * back after the helper changes it.
 */
#include "ui/meta/UISettings_Language2.h"

#include "engine/core/Preferences.h"
#include "engine/core/Reflection.h"
#include "platform/Application.h"
#include "ui/framework/ScreenHelpers.h"
#include "ui/meta/UISettings.h"

LanguagePicker& UISettings_Language2::Picker() {
  picker_.content = content;
  picker_.languageSelected = languageSelected;
  return picker_;
}

void UISettings_Language2::OnShow() {
  Picker().MarkCurrent();
  languageSelected = picker_.languageSelected;
  // Marking again through SetLanguage stores the display name on opening too, not just after a
  // pick.
  SetLanguage(languageSelected, true);
}

void UISettings_Language2::SetLanguage(const std::string& language, bool selected) {
  // Removing a mark, or a failed call in the helper, leaves the stored name alone.
  if (!Picker().SetLanguage(language, selected) || !selected) return;
  spire::PlayerPrefs::SetString(kLanguageTextKey, picker_.DisplayName(language));
}

void UISettings_Language2::OnClick_Language(const std::string& language) {
  if (language == languageSelected) return;
  // The old mark is removed first, while languageSelected still names it; Pick may replace that
  // value.
  SetLanguage(languageSelected, false);
  Picker().Pick(language);
  languageSelected = picker_.languageSelected;
  SetLanguage(language, true);
  Hide();
  if (auto* settings = UISettings::Instance()) settings->Show();
}

void UISettings_Language2::OnClick_Close() {
  PlayClick();
  Hide();
}

std::string UISettings_Language2::GetLanguageText() {
  // Static, so the name can be read without a picker instance.
  if (spire::PlayerPrefs::HasKey(kLanguageTextKey)) return spire::PlayerPrefs::GetString(kLanguageTextKey);
  return spire::Application::SystemLanguage();
}

void UISettings_Language2::VisitFields(spire::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("content", content);
  v.Field("languageSelected", languageSelected);
}

void UISettings_Language2::Register() {
  RegisterScreen("UISettings_Language2")
      .Method("OnClick_Language", &UISettings_Language2::OnClick_Language)
      .Method("OnClick_Close", &UISettings_Language2::OnClick_Close);
}
