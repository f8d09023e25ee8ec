#include "app/Showcase.h"

#include "data/CTblString.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "platform/ads/AdMediation.h"
#include "scenes/SceneLoading.h"
#include "services/AdUtils.h"
#include "services/RewardedAdOffer.h"
#include "services/UIAdRemove.h"
#include "ui/framework/Toast.h"
#include "ui/framework/UIMessage.h"
#include "ui/framework/UIMessageBox.h"
#include "ui/meta/UIAchievements.h"
#include "ui/meta/UILevelsPage.h"
#include "ui/meta/UIUnlockLevel.h"

namespace spire {

Showcase* Showcase::Install(World& world, const std::string& what) {
  TypeRegistry::Register<Showcase, Component>("Showcase");
  GameObject* object = world.CreateGameObject("Showcase");
  world.DontDestroyOnLoad(object);
  auto* s = object->AddComponent<Showcase>();
  s->what = what;
  return s;
}

void Showcase::Start() { StartSequence(Run()); }

Sequence Showcase::Run() {
  co_await Wait(kDelay);
  using namespace Brenvik::Core;
  if (what == "message") {
    if (UIMessage* m = UIMessage::Create()) {
      m->SetTitle("RemoveAds_Title", true);
      m->SetMessage("RemoveAds_Text", true);
      m->Confirm();
    }
  } else if (what == "messagebox") {
    CTblString& texts = CTblString::Instance();
    UIMessageBox::Show(texts.GetValue("HouseAd_Title"), texts.GetValue("HouseAd_Tagline"));
  } else if (what == "toast") {
    if (Toast* t = Toast::Instance()) t->Show("AdNotReady");
  } else if (what == "interstitial") {
    AdUtils::LoadInterstitialAd();
    co_await NextFrame();
    AdUtils::ShowInterstitialAd();
  } else if (what == "rewarded") {
    static RewardedAdOffer offer{[] {}};
    offer.Subscribe();
    offer.Show();
  } else if (what == "banner") {
    AdUtils::ShowBannerAd();
  } else if (what == "loading") {
    SceneLoading::LoadScene("Game");
  } else if (what == "removeads") {
    if (auto* screen = UIAdRemove::Instance()) screen->Show();
  } else if (what == "levels") {
    if (auto* screen = UILevelsPage::Instance()) screen->Show();
  } else if (what == "unlock") {
    if (auto* screen = UIUnlockLevel::Instance()) screen->Show();
  } else if (what == "achievements") {
    if (auto* screen = UIAchievements::Instance()) screen->Show();
  } else if (what == "focus") {
    // As a controller's first d-pad press: the focus frame on the screen's first button.
    Input::InjectKey(KeyCode::DownArrow, true);
    co_await NextFrame();
    Input::InjectKey(KeyCode::DownArrow, false);
  }
}

}  // namespace spire
