#include "ui/meta/UISettings.h"

#include "engine/core/Preferences.h"
#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "platform/Application.h"
#include "run/SoundManager.h"
#include "services/Haptics.h"
#include "services/UIAboutUs.h"
#include "ui/framework/ScreenHelpers.h"
#include "ui/framework/widgets/UIButtonOnOff.h"
#include "ui/meta/UISettings_Language2.h"

namespace {

void ShowSwitch(spire::Toggle* toggle, bool on) {
  if (!toggle) return;
  toggle->SetIsOnWithoutNotify(on);
  if (auto* picture = toggle->GetComponent<Brenvik::Core::UIButtonOnOff>()) picture->SetOn(on);
}

}  // namespace

void UISettings::OnShow() {
  ShowSwitches();
  if (spire::RectTransform* r = rows.Get()) {
    const float count = static_cast<float>(r->transform()->ChildCount());
    r->SetSizeDelta({r->SizeDelta().x, count * rowHeight});
  }
}

void UISettings::ShowSwitches() {
  SoundManager* sound = SoundManager::Instance();
  ShowSwitch(soundSwitch.Get(), sound ? sound->SoundOn() : true);
  ShowSwitch(musicSwitch.Get(), sound ? sound->MusicOn() : true);
  ShowSwitch(vibrationSwitch.Get(), Haptics::Enabled());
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
  spire::PlayerPrefs::SetInt(Haptics::kVibrationKey, enable ? 1 : 0);
  Haptics::Buzz();  // switched on: the player feels what they chose
}

void UISettings::OnClick_Language() {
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
  Component::VisitFields(v);
  v.Field("languageImage", languageImage);
  v.Field("languageText", languageText);
  v.Field("soundSwitch", soundSwitch);
  v.Field("musicSwitch", musicSwitch);
  v.Field("vibrationSwitch", vibrationSwitch);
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
      .Method("OnClick_Language", &UISettings::OnClick_Language)
      .Method("OnClick_FAQ", &UISettings::OnClick_FAQ)
      .Method("OnClick_AboutUs", &UISettings::OnClick_AboutUs)
      .Method("OnClick_Rate", &UISettings::OnClick_Rate)
      .Method("OnValueChanged_Volume", &UISettings::OnValueChanged_Volume);
}
