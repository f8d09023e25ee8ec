#pragma once
// UISettings_Language2: the language picker. Showing it marks the language in use; picking another
// language moves the mark, switches the language table (which relabels every open screen),
// and goes back to the settings; picking the marked one does nothing.
//
// This one also stores the display name of the marked language under "LanguageText", and is
// the picker the settings screen opens.

#include "ui/framework/UIBaseV3.h"
#include "ui/meta/LanguagePicker.h"

#include <string>

class UISettings_Language2 : public Brenvik::Core::UIBaseV3<UISettings_Language2> {
 public:
  static constexpr const char* kLanguageTextKey = "LanguageText";
  spire::Ref<spire::Transform> content;
  std::string languageSelected;

  void OnShow() override;
  void OnClick_Language(const std::string& language);
  void OnClick_Close();
  void SetLanguage(const std::string& language, bool selected);
  // The stored "LanguageText", or the name of the system language when none is stored.
  static std::string GetLanguageText();
  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 private:
  LanguagePicker& Picker();
  LanguagePicker picker_;
};
