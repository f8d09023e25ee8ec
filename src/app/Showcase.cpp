/*
 * Opens one named dialog, screen, ad or moment of a run a little after the start, so that it can
 * be shown or photographed. Install puts the component on an object that outlives scene loads and
 * gives it the name; Start launches the Run sequence, which waits and then picks the branch for
 * that name. Moments that need a started run go through RunMoment instead. What needs a run first
 * waits until its tower and hero are ready.
 */
#include "app/Showcase.h"

#include "data/CTblString.h"
#include "data/GameData.h"
#include "engine/core/Screen.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "platform/ads/AdMediation.h"
#include "platform/services/GameServices.h"
#include "run/GameManager.h"
#include "scenes/SceneLoading.h"
#include "services/AdUtils.h"
#include "services/ChannelSDK.h"
#include "services/Leaderboard.h"
#include "services/PromoMgr.h"
#include "services/RewardedAdOffer.h"
#include "services/UIAboutUs.h"
#include "services/UIAdRemove.h"
#include "services/UIPrivacyAgreement.h"
#include "services/UIPrivacyPolicy.h"
#include "services/UIUserAgreement.h"
#include "ui/framework/Toast.h"
#include "ui/framework/UIMessage.h"
#include "ui/framework/UIMessageBox.h"
#include "ui/ingame/UICountDown.h"
#include "ui/ingame/UIGame.h"
#include "ui/ingame/UIGamePlay.h"
#include "ui/meta/UIAchievements.h"
#include "ui/meta/UICharacterInfo.h"
#include "ui/meta/UILevelsPage.h"
#include "ui/meta/UILuckySpin.h"
#include "ui/meta/UISettings.h"
#include "ui/meta/UISettings_Language2.h"
#include "ui/meta/UIShop.h"
#include "ui/meta/UIUnlockLevel.h"
#include "ui/meta/UIWatchVideo.h"

#include <cstdlib>
#include <filesystem>

namespace spire {

Showcase* Showcase::Install(World& world, const std::string& what) {
  TypeRegistry::Register<Showcase, Component>("Showcase");
  GameObject* object = world.CreateGameObject("Showcase");
  world.DontDestroyOnLoad(object);
  auto* s = object->AddComponent<Showcase>();
  // Run reads the name only after its delay, so setting it after AddComponent is early enough.
  s->what = what;
  return s;
}

void Showcase::Start() { StartSequence(Run()); }

Sequence Showcase::Run() {
  co_await Wait(kDelay);
  if (what == "pause" || what == "gameover" || what == "coins" || what == "countdown") {
    co_await RunMoment();
    co_return;
  }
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
    // Leaves the load one frame before the ad is asked for.
    co_await NextFrame();
    AdUtils::ShowInterstitialAd();
  } else if (what == "rewarded") {
    // Static, because the offer has to outlive this sequence, which ends as soon as the ad is
    // asked for. Its callback is empty, so no reward is handed out through it.
    static RewardedAdOffer offer{[] {}};
    offer.Subscribe();
    offer.Show();
  } else if (what == "banner") {
    AdUtils::ShowBannerAd();
  } else if (what == "loading") {
    SceneLoading::LoadScene("Game");
  } else if (what == "removeads") {
    // Instance() can give null, and then nothing opens; the other screen branches hold to the same
    // rule.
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
    // The key stays down across a frame, so that the press is seen before the release comes.
    co_await NextFrame();
    Input::InjectKey(KeyCode::DownArrow, false);
  } else if (what == "settings") {
    if (auto* screen = UISettings::Instance()) screen->Show();
  } else if (what == "language") {
    if (auto* screen = UISettings_Language2::Instance()) screen->Show();
  } else if (what == "shop" || what == "shophero" || what == "buyhero") {
    // Three names share this branch and go one step further each: "shop" stops at the open shop,
    // "shophero" also selects a hero, and "buyhero" then buys and selects that hero for play.
    UIShop* shop = UIShop::Instance();
    if (!shop) co_return;
    shop->Show();
    if (what == "shop") co_return;
    std::vector<Ref<GameObject>> heroes = UIShop::HeroTemplates();
    // Takes the fourth template. With fewer than four, the selection stays as Show left it.
    if (heroes.size() > 3) shop->UpdateHeroSelect(heroes[3].Get());
    if (what == "buyhero") {
      // Exactly the price, so the purchase leaves 0 and the next run has this hero.
      GameData& data = GameData::Instance();
      // Replaces the coins held in GameData, whatever they were. The cost is read after the
      // selection above, so that it belongs to the chosen hero.
      data.coin = shop->heroCost;
      shop->OnClick_Buy();
      shop->OnClick_Select();
    }
  } else if (what == "promo") {
    // A cached promotion picture (a drawn poster: sky, sea and a tower) and its screen.
    SPromoInfo info{"Spire Climb", "https://promo.example/poster.png", "https://promo.example/", "", 0};
    // PromoMgr derives the file's place from the picture's address. The poster is saved under that
    // path before ShowPromo is called.
    info.PicPath = PromoMgr::GetLocalPicPath(info.PicUrl);
    const int w = 600, h = 800;
    // Filled with 255 so that the picture is opaque: the loop writes red, green and blue and
    // leaves the fourth byte alone.
    std::vector<unsigned char> px(static_cast<size_t>(w * h * 4), 255);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        unsigned char* p = &px[static_cast<size_t>((y * w + x) * 4)];
        // The half-width shrinks by one pixel every 20 rows: 80 at row 200, 60 at row 600. The
        // colours below test the tower first, so it covers the sea.
        const bool tower = std::abs(x - w / 2) < 90 - y / 20 && y > 180;
        const bool sea = y > 620;
        // The sky's gradient ends at row 620, where it reaches 120 + 77 = 197 in red and 170 + 51
        // = 221 in green, so it stays within a byte.
        p[0] = static_cast<unsigned char>(tower ? 200 : sea ? 30 : 120 + y / 8);
        p[1] = static_cast<unsigned char>(tower ? 170 : sea ? 90 + (x + y) % 40 : 170 + y / 12);
        p[2] = static_cast<unsigned char>(tower ? 130 : sea ? 150 : 230);
      }
    PromoMgr::SavePng(info.PicPath, w, h, px.data());
    GameObject* holder = World::Current()->CreateGameObject("PromoMgr");
    if (auto* promo = holder->AddComponent<PromoMgr>()) {
      promo->m_promoList.push_back(info);
      promo->ShowPromo();
    }
  } else if (what == "characterinfo") {
    if (auto* screen = UICharacterInfo::Instance()) screen->Show();
  } else if (what == "watchvideo") {
    if (auto* screen = UIWatchVideo::Instance()) screen->Show();
  } else if (what == "consent") {
    if (auto* screen = UIPrivacyPolicy::Instance()) screen->Show(UIPrivacyPolicy::AgreedListener());
  } else if (what == "about") {
    if (auto* screen = UIAboutUs::Instance()) screen->Show();
  } else if (what == "useragreement") {
    if (auto* screen = UIUserAgreement::Instance()) screen->Show();
  } else if (what == "privacyagreement") {
    if (auto* screen = UIPrivacyAgreement::Instance()) screen->Show();
  } else if (what == "privacypage" || what == "agreementpage") {
    const char* key = what == "privacypage" ? UIAboutUs::kPrivacyPolicyLink : UIAboutUs::kUserAgreementLink;
    UIPrivacyPolicy::ShowWebView(CTblString::Instance().GetValue(key));
  } else if (what == "win" || what == "spin") {
    // A won level with three stars: the win screen and the wheel open at once.
    co_await Until([] {
      // In a scene without a run this keeps waiting. The object outlives scene loads, so the wait
      // can still end in a later scene that has one.
      GameManager* gm = GameManager::Find();
      return gm && gm->myHeroNow && !gm->IsBuilding();
    });
    GameManager* gm = GameManager::Find();
    if (UIGame* start = UIGame::Instance()) start->HideImmediate();  // as after a real climb
    // Set before OnGameWin, so that the win finds this much time left: 80 s of a budget of 100.
    gm->life = gm->totalLife * 0.8f;
    gm->OnGameWin(0);
    if (what == "spin") {
      // Gives the wheel half a second on screen before its button is pressed.
      co_await Wait(0.5f);
      if (UILuckySpin* wheel = UILuckySpin::Instance()) wheel->OnClick_Spin();
    }
  } else if (what == "leaderboard") {
    // Three reported heights, the latest in the middle, then the board as its button opens it.
    if (GameServices* games = GameServices::Current()) {
      for (long long score : {42, 137, 88}) games->ReportScore(score, kLeaderboardClimbHeight);
    }
    Leaderboard::OpenOrSignIn();
    Leaderboard::OpenOrSignIn();
  }
}

// Brings a run to the point where the named moment can happen. "countdown" needs only the finished
// tower and leaves before StartGame; the other three go on until the player has control.
Sequence Showcase::RunMoment() {
  // A run of the Game scene, started and with the hero ready on the ground piece.
  GameManager* gm = nullptr;
  // The pointer lives in the coroutine's frame, so the captured reference stays valid while the
  // sequence is suspended, and the last value found is the one used below.
  co_await Until([&] {
    gm = GameManager::Find();
    return gm && gm->myHeroNow && !gm->IsBuilding();
  });
  co_await Wait(1);  // the building cover plays its way out
  if (what == "countdown") {
    if (auto* c = UICountDown::Instance()) c->Show();
    co_return;
  }
  gm->StartGame();
  co_await Until([&] { return !gm->lockControll || !GameManager::Find(); });
  auto* hud = UIGamePlay::Instance();
  // The wait above also ends when the run has gone, so the run is looked up again before gm is
  // used.
  if (!hud || !GameManager::Find()) co_return;
  if (what == "pause") {
    hud->OnClick_Pause();
  } else if (what == "gameover") {
    gm->OnGameOver(false, EGameOverReason::Falldown);
  } else if (what == "coins") {
    gm->countDown = true;
    hud->OnCollectCoin(12, {});
    // The place is a fraction of the screen, so it suits any size: (756, 864) on 1080 by 1920.
    hud->OnCollectLife(20, {Screen::Width() * 0.7f, Screen::Height() * 0.45f});
  }
}

}  // namespace spire
