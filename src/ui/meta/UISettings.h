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
  static constexpr float kPanelChrome = 230;  // title and margins around the list
  static constexpr float kPanelMargin = 30;   // at least this much of the screen shows above and below
  static constexpr float kPanelMinHeight = 600;

  spire::Ref<spire::Image> languageImage;  // template data
  spire::Ref<spire::Text> languageText;    // template data
  spire::Ref<spire::Toggle> soundSwitch;
  spire::Ref<spire::Toggle> musicSwitch;
  spire::Ref<spire::Toggle> vibrationSwitch;
  spire::Ref<spire::Toggle> graphicsSwitch;  // high graphics (shadows and effects)
  spire::Ref<spire::Text> frameRateText;     // the frame-rate cap in use
  spire::Ref<spire::RectTransform> rows;     // the list's content, sized to its rows
  float rowHeight = 120;
  std::string supportUrl = "https://spireclimb.org/support";  // the support chat

  void OnShow() override;
  void OnClick_Close();
  void OnClick_Sound(bool enable);
  void OnClick_Music(bool enable);
  void OnClick_Vibration(bool enable);
  void OnClick_Graphics(bool high);
  void OnClick_FrameRate();  // the next cap: 60, 30, unlimited, 60 ...
  void OnClick_Language();
  void OnClick_FAQ();
  void OnClick_AboutUs();
  void OnClick_Rate() {}
  void OnValueChanged_Volume(float) {}

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 private:
  void ShowSwitches();
  void ShowFrameRate();
};
