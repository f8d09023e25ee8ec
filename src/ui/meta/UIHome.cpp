/*
 * Turns taps on the home screen into scene loads, other screens or toasts, and keeps the balances
 * current by polling. Refresh hands each balance to ShowBalance together with the value last
 * shown, so a label is touched only when its number changes. A run's mode is written to GameData
 * before the scene is loaded, because LoadScene is given nothing but the scene name. Other screens
 * are reached through Instance() and opened only when it is not null.
 */
#include "ui/meta/UIHome.h"

#include "ui/meta/UIShop.h"

#include "ui/framework/widgets/UIRollNumber.h"

#include "data/CTblString.h"
#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "platform/Application.h"
#include "scenes/SceneLoading.h"
#include "services/AdUtils.h"
#include "services/UIAdRemove.h"
#include "ui/framework/ScreenHelpers.h"
#include "ui/framework/Toast.h"
#include "ui/meta/UIAchievements.h"
#include "ui/meta/UILevelsPage.h"
#include "ui/meta/UILuckySpin.h"
#include "ui/meta/UIQuitGame.h"
#include "ui/meta/UISettings.h"
#include "ui/meta/UIWatchVideo.h"

#include <fmt/format.h>

using Brenvik::Core::CTblString;
using Brenvik::Core::Toast;

namespace {

// The count is passed along with the key when the message is looked up. Without a Toast instance
// the message is dropped.
void ToastText(const std::string& key, int count) {
  if (Toast* toast = Toast::Instance())
    toast->ShowMessage(CTblString::Instance().GetValue(key, count), UIHome::kToastSeconds);
}

}  // namespace

void UIHome::VisitFields(spire::FieldVisitor& v) {
  UIBaseV3::VisitFields(v);
  v.Field("publishText", publishText);
  v.Field("levelText", levelText);
  v.Field("adRemoveButton", adRemoveButton);
  v.Field("achievementNotify", achievementNotify);
  v.Field("coinText", coinText);
  v.Field("ticketText", ticketText);
}

void UIHome::Start() {
  UpdateAdRemoveButton();
  StartSequence(Refresh());
}

spire::Sequence UIHome::Refresh() {
  while (true) {
    const GameData& data = GameData::Instance();
    ShowBalance(coinText.Get(), data.coin, shownCoin_);
    ShowBalance(ticketText.Get(), data.ticket, shownTicket_);
    co_await spire::Wait(kRefreshSeconds);
  }
}

// `shown` is the caller's record of the number on screen, taken by reference so that this method
// can update it. With a missing label the record stays as it was, so the balance still counts as
// not shown.
void UIHome::ShowBalance(spire::Text* text, int value, int& shown) {
  if (!text || value == shown) return;
  auto* roll = text->gameObject()->GetComponent<Brenvik::Core::UIRollNumber>();
  // The record starts at -1, so the first balance is written directly and only later changes roll.
  // Going from 100 to 150 calls SetNumber(150); a label without the counter gets plain text.
  if (roll && shown >= 0) {
    roll->SetNumber(static_cast<float>(value));
  } else {
    text->text = std::to_string(value);
  }
  // Recorded at once, even while the number is still rolling; otherwise the next refresh would
  // start the same roll again.
  shown = value;
}

void UIHome::UpdateAdRemoveButton() {
  if (spire::GameObject* button = adRemoveButton.Get()) button->SetActive(!AdUtils::IsAdRemoved());
}

void UIHome::OnShow() {
  UpdateAdRemoveButton();
  const int completed = GameData::Instance().levelCompeleted;
  if (spire::Text* label = levelText.Get()) {
    label->gameObject()->SetActive(completed > 0);
    // With 4 levels completed the label names level 5. The text is set even when the label has
    // just been hidden.
    label->text = CTblString::Instance().GetValue("MyLevels", completed + 1);
  }
}

void UIHome::NotOpenYet() { ToastText("FeatureNotOpen", kLevelsForEndless); }

void UIHome::OnClick_StartGame_Levels() {
  PlayClick();
  GameData& data = GameData::Instance();
  // Levels count from 1 here, so a player with none completed starts level 1. Both fields must be
  // set before the scene is loaded.
  data.levelSelected = data.levelCompeleted + 1;
  data.gameMode = EGameMode::Levels;
  spire::Log::Info("home: level {} (t={:.2f})", data.levelSelected, spire::Time::CurrentTime());
  SceneLoading::LoadScene("Game");
}

void UIHome::OnClick_StartGame_Infinite() {
  PlayClick();
  GameData& data = GameData::Instance();
  // The same as completed >= kLevelsForEndless: 9 completed levels end in the toast below, 10
  // start the mode. levelSelected is left as it was.
  if (data.levelCompeleted > kLevelsForEndless - 1) {
    data.gameMode = EGameMode::Infinite;
    spire::Log::Info("home: endless mode (t={:.2f})", spire::Time::CurrentTime());
    SceneLoading::LoadScene("Game");
    return;
  }
  ToastText("Game_InfiniteDisable", kLevelsForEndless);
}

void UIHome::OnClick_StartGame_PVP() {
  PlayClick();
  ToastText("Game_PVPDisable", kLevelsForEndless);
}

void UIHome::OnClick_Shop() {
  PlayClick();
  if (UIShop* shop = UIShop::Instance()) shop->Show();
}

void UIHome::OnClick_Tutorial() {
  PlayClick();
  SceneLoading::LoadScene("Game_Tutorial");
}

void UIHome::OnClick_Settings() {
  PlayClick();
  if (UISettings* settings = UISettings::Instance()) settings->Show();
  if (Toast* toast = Toast::Instance()) toast->Show("Settings", kToastSeconds);
}

void UIHome::OnClick_Achievements() {
  PlayClick();
  // Opened without hiding the home screen, unlike the lucky spin and the ad removal offer.
  if (UIAchievements* screen = UIAchievements::Instance()) screen->Show();
}

void UIHome::OnClick_Levels() {
  PlayClick();
  if (UILevelsPage* page = UILevelsPage::Instance()) page->Show();
}

void UIHome::OnClick_LuckySpin() {
  PlayClick();
  // The home screen hides only once the other screen is known to exist; hiding it first could
  // leave the player with no screen at all.
  if (UILuckySpin* spin = UILuckySpin::Instance()) {
    Hide();
    spin->Show();
  }
}

void UIHome::OnClick_WatchAd() {
  PlayClick();
  if (UIWatchVideo* offer = UIWatchVideo::Instance()) offer->Show();
}

void UIHome::OnClick_AdRemove() {
  PlayClick();
  // The same order as for the lucky spin: check, hide, then show.
  if (UIAdRemove* offer = UIAdRemove::Instance()) {
    Hide();
    offer->Show();
  }
}

void UIHome::OnClick_MoreGames() {
  PlayClick();
  spire::Application::OpenURL("");
}

void UIHome::OnClick_Rate() {
  PlayClick();
  spire::Application::OpenURL("");
}

void UIHome::OnClick_Share() { PlayClick(); }

void UIHome::OnClick_ExitGame() {}

void UIHome::OnClick_Quit() {
  PlayClick();
  if (UIQuitGame* dialog = UIQuitGame::Instance()) {
    dialog->transform()->SetAsLastSibling();  // over the home screen and its prompt
    dialog->Show();
  }
}

void UIHome::Register() {
  // Each handler is registered under a string, which does not follow when the method is renamed.
  RegisterScreen("UIHome")
      .Method("OnClick_StartGame_Levels", &UIHome::OnClick_StartGame_Levels)
      .Method("OnClick_StartGame_Infinite", &UIHome::OnClick_StartGame_Infinite)
      .Method("OnClick_StartGame_PVP", &UIHome::OnClick_StartGame_PVP)
      .Method("OnClick_Shop", &UIHome::OnClick_Shop)
      .Method("OnClick_Tutorial", &UIHome::OnClick_Tutorial)
      .Method("OnClick_Settings", &UIHome::OnClick_Settings)
      .Method("OnClick_Achievements", &UIHome::OnClick_Achievements)
      .Method("OnClick_Levels", &UIHome::OnClick_Levels)
      .Method("OnClick_LuckySpin", &UIHome::OnClick_LuckySpin)
      .Method("OnClick_WatchAd", &UIHome::OnClick_WatchAd)
      .Method("OnClick_AdRemove", &UIHome::OnClick_AdRemove)
      .Method("OnClick_MoreGames", &UIHome::OnClick_MoreGames)
      .Method("OnClick_Rate", &UIHome::OnClick_Rate)
      .Method("OnClick_Share", &UIHome::OnClick_Share)
      .Method("OnClick_ExitGame", &UIHome::OnClick_ExitGame)
      .Method("OnClick_Quit", &UIHome::OnClick_Quit);
}
