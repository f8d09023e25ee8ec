/*
 * Sells permanent ad removal for coins and decides which screen comes next when the offer closes.
 * The purchase checks the current ad state, then the balance, then the facade, and changes nothing
 * until all three pass. Closing paths lead back to the home screen only when Home is the active
 * scene.
 */
#include "services/UIAdRemove.h"

#include "data/GameData.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "platform/ads/AdMediation.h"
#include "run/SoundManager.h"
#include "services/AdUtils.h"
#include "ui/framework/Toast.h"
#include "ui/meta/UIHome.h"
#include "ui/meta/UILuckySpin.h"

#include <string>

namespace {
void PlayClickSound() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClickSound();
}
// No current world counts as not being in Home.
bool InHomeScene() {
  spire::World* world = spire::World::Current();
  return world && world->Scenes().ActiveSceneName() == "Home";
}
}  // namespace

void UIAdRemove::Start() {
  if (spire::Text* t = ticketText.Get()) t->text = std::to_string(ticketNeed);
}

void UIAdRemove::OnClick_UseTicket() {
  if (AdUtils::IsAdRemoved()) return;
  PlayClickSound();
  GameData& data = GameData::Instance();
  // An exact balance is enough: at a price of 10000, 10000 coins pay and 9999 bring the toast. The
  // offer stays open after the toast.
  if (data.coin < ticketNeed) {
    if (auto* toast = Brenvik::Core::Toast::Instance()) toast->Show("NotEnoughCoinHelp", 3);
    return;
  }
  spire::AdMediation* ads = spire::AdMediation::Current();
  if (!ads) return;  // nothing could keep the flag: take no coins
  ads->RemoveAds();
  data.SubCoin(ticketNeed);
  // Saved after the deduction, so that the stored progress includes the payment.
  data.Save();
  Hide();
}

void UIAdRemove::OnClick_Later() {
  PlayClickSound();
  Hide();
}

// Unlike OnClick_Later, which only hides the offer, this also brings back the home screen.
void UIAdRemove::OnClick_Close() {
  if (InHomeScene()) {
    if (auto* home = UIHome::Instance()) home->Show();
  }
  Hide();
}

void UIAdRemove::OnMessageCallback(Brenvik::Core::UIMessageButton button, const std::any&) {
  if (button == Brenvik::Core::UIMessageButton::Confirm) {
    if (auto* spin = UILuckySpin::Instance()) spin->Show();
  } else if (InHomeScene()) {
    if (auto* home = UIHome::Instance()) home->Show();
  }
  Hide();
}

void UIAdRemove::VisitFields(spire::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("ticketText", ticketText);
  v.Field("ticketNeed", ticketNeed);
}

void UIAdRemove::Register() {
  RegisterScreen("UIAdRemove")
      .Method("OnClick_UseTicket", &UIAdRemove::OnClick_UseTicket)
      .Method("OnClick_Later", &UIAdRemove::OnClick_Later)
      .Method("OnClick_Close", &UIAdRemove::OnClick_Close);
}
