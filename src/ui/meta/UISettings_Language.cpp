/*
 * A language picker screen that leaves the work to a LanguagePicker helper and returns to the
 * settings after a successful pick. The mark lives in languageSelected and is copied into the
 * helper before use and back after a change.
 */
#include "ui/meta/UISettings_Language.h"

#include "engine/core/Reflection.h"
#include "ui/framework/ScreenHelpers.h"
#include "ui/meta/UISettings.h"

LanguagePicker& UISettings_Language::Picker() {
  // Refreshed on each call, because the screen's own fields are the ones that VisitFields exposes.
  picker_.content = content;
  picker_.languageSelected = languageSelected;
  return picker_;
}

void UISettings_Language::OnShow() {
  Picker().MarkCurrent();
  languageSelected = picker_.languageSelected;
}

void UISettings_Language::SetLanguage(const std::string& language, bool selected) {
  Picker().SetLanguage(language, selected);
}

void UISettings_Language::OnClick_Language(const std::string& language) {
  // A refused pick leaves the screen open and the mark unchanged.
  if (!Picker().Pick(language)) return;
  languageSelected = picker_.languageSelected;
  Hide();
  if (auto* settings = UISettings::Instance()) settings->Show();
}

void UISettings_Language::OnClick_Close() {
  PlayClick();
  Hide();
}

void UISettings_Language::VisitFields(spire::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("content", content);
  v.Field("languageSelected", languageSelected);
}

void UISettings_Language::Register() {
  RegisterScreen("UISettings_Language")
      .Method("OnClick_Language", &UISettings_Language::OnClick_Language)
      .Method("OnClick_Close", &UISettings_Language::OnClick_Close);
}
