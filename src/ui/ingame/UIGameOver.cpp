/*
 * Presents a lost run and leads either back into it or out of it. OnShow fills the texts, decides
 * whether the video offer is made and starts its countdown sequence. Both revives end in
 * GameManager::ReviveGame: the coin one directly, the video one through the callback of
 * reviveOffer_, which is subscribed between OnEnable and OnDisable. Update has one task, giving
 * the pointer back to the buttons once an old touch has ended.
 */
#include "ui/ingame/UIGameOver.h"

#include "data/CTblString.h"
#include "data/CompositeFormat.h"
#include "data/GameData.h"
#include "data/UtilityV2.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "run/GameManager.h"
#include "run/SoundManager.h"
#include "services/AdUtils.h"
#include "services/UIAdRemove.h"
#include "ui/framework/ScreenHelpers.h"
#include "ui/ingame/RunExits.h"

#include <algorithm>
#include <string>

using Brenvik::Core::CTblString;
using Brenvik::Core::UIMessage;
using Brenvik::Core::UIMessageButton;

namespace {
// The left mouse button and any touch count alike, so the wait for a release works with either
// kind of input.
bool PointerHeld() { return spire::Input::GetMouseButton(0) || spire::Input::TouchCount() > 0; }

void SetTextOf(spire::GameObject* o, const std::string& text) {
  if (auto* label = o ? o->GetComponentInChildren<spire::Text>(true) : nullptr) label->text = text;
}
}  // namespace

void UIGameOver::Register() {
  RegisterScreen("UIGameOver")
      .Method("OnClick_ReviveByCoin", &UIGameOver::OnClick_ReviveByCoin)
      .Method("OnClick_ReviveByAds", &UIGameOver::OnClick_ReviveByAds)
      .Method("OnClick_TryAgain", &UIGameOver::OnClick_TryAgain)
      .Method("OnClick_Home", &UIGameOver::OnClick_Home)
      .Method("OnClick_MoreGames", &UIGameOver::OnClick_MoreGames)
      .Method("OnClick_AdRemove", &UIGameOver::OnClick_AdRemove);
}

void UIGameOver::VisitFields(spire::FieldVisitor& v) {
  UIBaseV3::VisitFields(v);
  v.Field("titleText", titleText);
  v.Field("tipText", tipText);
  v.Field("tryAgainByAdsButton", tryAgainByAdsButton);
  v.Field("adRemoveButton", adRemoveButton);
  v.Field("heightText", heightText);
  v.Field("revivePriceText", revivePriceText);
  v.Field("buttons", buttons);
}

void UIGameOver::OnEnable() { reviveOffer_.Subscribe(); }

// Hiding the screen by any route that disables it passes here, so the handlers need no save of
// their own.
void UIGameOver::OnDisable() {
  reviveOffer_.Unsubscribe();
  GameData::Instance().Save();
}

void UIGameOver::OnShow() {
  if (spire::GameObject* b = adRemoveButton.Get()) b->SetActive(!AdUtils::IsAdRemoved());
  AdUtils::ShowBannerAd();
  AdUtils::LoadInterstitialAd();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayAudio("Loss");

  GameData& data = GameData::Instance();
  const GameManager* gm = GameManager::Find();
  // Without a GameManager the screen still opens, as a fall at height 0.
  const EGameOverReason reason = gm ? gm->gameOverReason : EGameOverReason::Falldown;
  auto& table = CTblString::Instance();
  if (spire::Text* t = titleText.Get()) t->text = table.GetValue("GameOver_" + std::string(ToString(reason)));
  if (spire::Text* t = heightText.Get())
    t->text = Brenvik::Core::FormatValue(gm ? std::max(0.0f, gm->GetCurrentHeight()) : 0.0f, "F1") + "M";
  if (spire::Text* t = revivePriceText.Get()) {
    // Level 1 gives 20 × 1 − 20 = 0 and shows the table's text for a free revive; level 4 gives
    // 60.
    const std::int32_t price = RevivePrice(data.levelSelected);
    t->text = price > 0 ? Brenvik::Core::FormatValue(price, "N0") : table.GetValue("GameOver_Free");
  }

  // The offer follows the rewarded video's readiness at the moment the screen opens.
  data.isAdReady = AdUtils::ReadyRewardedNetwork() != 0;
  // A countdown left from an earlier showing would otherwise run out during this one and take its
  // offer away too soon.
  countDown_.Stop();
  const bool offered = reason == EGameOverReason::Overtime || reason == EGameOverReason::Falldown;
  if (data.isAdReady && offered) {
    if (spire::Text* t = tipText.Get())
      t->text = table.GetValue(reason == EGameOverReason::Overtime ? "GameOver_TipOvertime"
                                                                   : "GameOver_TipFalldown");
    SetAdOffer(true);
    countDown_ = StartSequence(AdCountDown());
  } else {
    // Also for the other reasons: a button left over from an earlier opening would show a
    // frozen countdown.
    SetAdOffer(false);
  }

  // Sampled once, at opening. If a finger is down now, the buttons ignore the pointer until Update
  // sees it lifted; if not, they answer from the start.
  waitForRelease_ = PointerHeld();
  SetButtonsTakePointer(!waitForRelease_);
}

// The tip line and the button belong together and are switched as a pair; either may be missing
// from the template.
void UIGameOver::SetAdOffer(bool shown) {
  if (spire::Text* t = tipText.Get()) t->gameObject()->SetActive(shown);
  if (spire::GameObject* b = tryAgainByAdsButton.Get()) b->SetActive(shown);
}

// Lowers n before showing it and tests it after the wait, so the first number is 9 and 0 also
// stays for its full second: ten numbers, ten seconds of waiting. Only then is the offer
// withdrawn.
spire::Sequence UIGameOver::AdCountDown() {
  int n = kAdSeconds;
  while (true) {
    n -= 1;
    SetTextOf(tryAgainByAdsButton.Get(), CTblString::Instance().GetValue("WatchAds", n));
    co_await spire::Wait(1);
    if (n <= 0) break;
  }
  SetAdOffer(false);
}

void UIGameOver::SetButtonsTakePointer(bool take) {
  if (spire::CanvasGroup* group = buttons.Get()) group->blocksRaycasts = take;
}

void UIGameOver::Update() {
  if (waitForRelease_ && !PointerHeld()) {
    // Released: the next touch is a new one, meant for this screen.
    waitForRelease_ = false;
    SetButtonsTakePointer(true);
  }
}

void UIGameOver::OnClick_ReviveByCoin() {
  PlayClick();
  GameData& data = GameData::Instance();
  // The price is worked out again from the same level as in OnShow, so what is charged matches the
  // label. On level 3 it is 40: a balance of 41 revives and keeps 1, while a balance of 40 leads
  // to the dialog.
  const std::int32_t price = RevivePrice(data.levelSelected);
  if (price < data.coin) {
    Hide();
    if (GameManager* gm = GameManager::Find()) gm->ReviveGame();
    data.SubCoin(price);
    return;
  }
  UIMessage* box = UIMessage::Create();
  if (!box) return;
  box->SetTitle("GameOver_NoCoinTitle", true);
  box->SetMessage("GameOver_NoCoinMessage", true);
  box->SetButtonText(UIMessageButton::Confirm, "GameOver_WatchAd", true);
  box->SetButtonText(UIMessageButton::Cancel, "GameOver_NoCoinCancel", true);
  // The answer arrives later, perhaps when this screen is gone, so the callback keeps a Ref and
  // tests it then instead of holding a bare pointer.
  spire::Ref<UIGameOver> self(this);
  box->Confirm([self](UIMessageButton button, const std::any& param) {
    if (UIGameOver* screen = self.Get()) screen->OnMessageButton_Click(button, param);
  });
}

void UIGameOver::OnMessageButton_Click(UIMessageButton button, const std::any&) {
  // The dialog offers a video for a free revive: its confirm button starts one.
  if (button == UIMessageButton::Confirm && gameObject()->ActiveInHierarchy()) OnClick_ReviveByAds();
}

// Only asks for the video. The revive waits for OnRewardedAdCompleted, so a video that is not
// completed leaves the screen as it was.
void UIGameOver::OnClick_ReviveByAds() {
  PlayClick();
  reviveOffer_.Show();
}

void UIGameOver::OnRewardedAdCompleted() {
  if (GameManager* gm = GameManager::Find()) gm->ReviveGame();
  Hide();
}

void UIGameOver::OnClick_TryAgain() {
  PlayClick();
  HideImmediate();
  RunExits::TryAgain();
  AdUtils::ShowInterstitialAd();
}

void UIGameOver::OnClick_Home() {
  PlayClick();
  HideImmediate();
  RunExits::Home();
}

void UIGameOver::OnClick_MoreGames() {
  PlayClick();
  Brenvik::Core::UtilityV2::MoreGames();
}

void UIGameOver::OnClick_AdRemove() {
  PlayClick();
  if (auto* offer = UIAdRemove::Instance()) offer->Show();
}
