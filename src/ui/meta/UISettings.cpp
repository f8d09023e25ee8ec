/*
 * Shows the stored settings when the screen opens and passes a change straight on to whatever owns
 * it: the sound manager, the preferences or the quality settings. The screen keeps no copy of
 * these values, so ShowSwitches and ShowFrameRate read them afresh from their owners. OnShow also
 * sizes the list and its panel from the number of rows in the template. Language and about lead to
 * other screens, which are looked up when tapped and skipped if absent.
 */
#include "ui/meta/UISettings.h"

#include "data/CTblString.h"
#include "engine/core/Preferences.h"
#include "engine/core/QualitySettings.h"
#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "platform/Application.h"
#include "run/SoundManager.h"
#include "services/Haptics.h"
#include "services/UIAboutUs.h"
#include "ui/framework/ScreenHelpers.h"
#include "ui/framework/widgets/UIButtonOnOff.h"
#include "ui/meta/UISettings_Language2.h"

#include <algorithm>

namespace {

// Sets the toggle without notifying, so that merely showing a stored state does not run the click
// handler as if the player had tapped. The on/off picture, where the toggle has one, is therefore
// set here as well.
void ShowSwitch(spire::Toggle* toggle, bool on) {
  if (!toggle) return;
  toggle->SetIsOnWithoutNotify(on);
  if (auto* picture = toggle->GetComponent<Brenvik::Core::UIButtonOnOff>()) picture->SetOn(on);
}

}  // namespace

void UISettings::OnShow() {
  ShowSwitches();
  spire::RectTransform* r = rows.Get();
  if (!r) return;
  const float count = static_cast<float>(r->transform()->ChildCount());
  // Only the height follows the rows: 8 children at a rowHeight of 120 give 960, and the width
  // stays as the template has it.
  r->SetSizeDelta({r->SizeDelta().x, count * rowHeight});
  // The panel grows to show every row where the screen is tall enough; elsewhere the list scrolls.
  spire::Transform* panelT = transform()->Find("Panel");
  auto* panel = panelT ? panelT->gameObject()->GetComponent<spire::RectTransform>() : nullptr;
  auto* own = GetComponent<spire::RectTransform>();
  if (panel && own) {
    const float wanted = count * rowHeight + kPanelChrome;
    const float room = own->GetRect().height - 2 * kPanelMargin;
    // The minimum is applied last, so it wins over the room. With 8 rows of 120, wanted is 1190; a
    // screen 1000 high leaves room for 940, and the panel gets 940. With 3 rows, wanted is 590 and
    // the panel gets 600.
    panel->SetSizeDelta({panel->SizeDelta().x, std::max(kPanelMinHeight, std::min(wanted, room))});
  }
}

void UISettings::ShowSwitches() {
  SoundManager* sound = SoundManager::Instance();
  // With no sound manager around, sound and music are both shown as on.
  ShowSwitch(soundSwitch.Get(), sound ? sound->SoundOn() : true);
  ShowSwitch(musicSwitch.Get(), sound ? sound->MusicOn() : true);
  ShowSwitch(vibrationSwitch.Get(), Haptics::Enabled());
  ShowSwitch(graphicsSwitch.Get(), spire::QualitySettings::HighGraphics());
  ShowFrameRate();
}

void UISettings::ShowFrameRate() {
  spire::Text* t = frameRateText.Get();
  if (!t) return;
  const int cap = spire::QualitySettings::FrameRateCap();
  auto& table = Brenvik::Core::CTblString::Instance();
  // A cap of 0 means no limit and has its own text; a positive cap is handed to the table along
  // with the key.
  t->text = cap > 0 ? table.GetValue("Settings_Fps", cap) : table.GetValue("Settings_Uncapped");
}

void UISettings::OnClick_Close() {
  PlayClick();
  Hide();
}

void UISettings::OnClick_Sound(bool enable) {
  PlayClick();
  if (SoundManager* sound = SoundManager::Instance()) sound->SoundOn(enable);
}

void UISettings::OnClick_Music(bool enable) {
  PlayClick();
  if (SoundManager* sound = SoundManager::Instance()) sound->MusicOn(enable);
}

void UISettings::OnClick_Vibration(bool enable) {
  // Stored before the buzz, so that the buzz can already follow the new choice.
  spire::PlayerPrefs::SetInt(Haptics::kVibrationKey, enable ? 1 : 0);
  Haptics::Buzz();  // switched on: the player feels what they chose
}

void UISettings::OnClick_Graphics(bool high) {
  PlayClick();
  spire::QualitySettings::SetHighGraphics(high);
}

void UISettings::OnClick_FrameRate() {
  PlayClick();
  const int cap = spire::QualitySettings::FrameRateCap();
  // Any cap outside the cycle, such as 120, goes to 60 and joins it there.
  spire::QualitySettings::SetFrameRateCap(cap == 60 ? 30 : cap == 30 ? 0 : 60);
  ShowFrameRate();
}

void UISettings::OnClick_Language() {
  // The settings step aside for the picker, which shows them again once a language has been
  // picked.
  Hide();
  if (auto* picker = UISettings_Language2::Instance()) picker->Show();
}

void UISettings::OnClick_FAQ() {
  PlayClick();
  spire::Application::OpenURL(supportUrl);
}

void UISettings::OnClick_AboutUs() {
  PlayClick();
  if (auto* about = UIAboutUs::Instance()) about->Show();
}

void UISettings::VisitFields(spire::FieldVisitor& v) {
  // The strings are the names under which a visitor finds the fields, so renaming one also affects
  // the data that uses it.
  Component::VisitFields(v);
  v.Field("languageImage", languageImage);
  v.Field("languageText", languageText);
  v.Field("soundSwitch", soundSwitch);
  v.Field("musicSwitch", musicSwitch);
  v.Field("vibrationSwitch", vibrationSwitch);
  v.Field("graphicsSwitch", graphicsSwitch);
  v.Field("frameRateText", frameRateText);
  v.Field("rows", rows);
  v.Field("rowHeight", rowHeight);
  v.Field("supportUrl", supportUrl);
}

void UISettings::Register() {
  RegisterScreen("UISettings")
      .Method("OnClick_Close", &UISettings::OnClick_Close)
      .Method("OnClick_Sound", &UISettings::OnClick_Sound)
      .Method("OnClick_Music", &UISettings::OnClick_Music)
      .Method("OnClick_Vibration", &UISettings::OnClick_Vibration)
      .Method("OnClick_Graphics", &UISettings::OnClick_Graphics)
      .Method("OnClick_FrameRate", &UISettings::OnClick_FrameRate)
      .Method("OnClick_Language", &UISettings::OnClick_Language)
      .Method("OnClick_FAQ", &UISettings::OnClick_FAQ)
      .Method("OnClick_AboutUs", &UISettings::OnClick_AboutUs)
      .Method("OnClick_Rate", &UISettings::OnClick_Rate)
      .Method("OnValueChanged_Volume", &UISettings::OnValueChanged_Volume);
}
