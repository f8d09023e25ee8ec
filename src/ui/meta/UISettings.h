#pragma once
// UISettings: sound, music and vibration switches (each showing its stored state when the
// screen opens), the language (opens the language picker), support and about. Its rows are the
// children of "Panel/Rows/Viewport/Content", one row per child; the list scrolls when there are
// more rows than fit.

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/framework/UIBaseV3.h"

#include <string>

class UISettings : public Brenvik::Core::UIBaseV3<UISettings> {
 public:
  spire::Ref<spire::Image> languageImage;  // template data
  spire::Ref<spire::Text> languageText;    // template data
  spire::Ref<spire::Toggle> soundSwitch;
  spire::Ref<spire::Toggle> musicSwitch;
  spire::Ref<spire::Toggle> vibrationSwitch;
  spire::Ref<spire::RectTransform> rows;  // the list's content, sized to its rows
  float rowHeight = 120;
  std::string supportUrl = "https://spireclimb.org/support";  // the support chat

  void OnShow() override;
  void OnClick_Close();
  void OnClick_Sound(bool enable);
  void OnClick_Music(bool enable);
  void OnClick_Vibration(bool enable);
  void OnClick_Language();
  void OnClick_FAQ();
  void OnClick_AboutUs();
  void OnClick_Rate() {}
  void OnValueChanged_Volume(float) {}

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 private:
  void ShowSwitches();
};
