// The desktop ad facade: load latency and failures on a scripted clock, the one event per shown
// rewarded ad, the stored ads-removed flag; and the house-ad overlay in a headless world.

#include "ScenarioHarness.h"

#include "engine/core/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "platform/ads/DesktopAdMediation.h"
#include "services/HouseAdOverlay.h"
#include "ui/framework/ScreenRoot.h"

#include <gtest/gtest.h>

using namespace spire;

namespace {

// Tests the desktop ad facade in two settings: with a clock and presenter that the test controls,
// and with the real house-ad overlay stepped in a headless world. In both, a show call passes a
// request to the presenter, whose closed callback reports whether the ad was watched to the end.
// For rewarded ads the facade turns that report into a completed or skipped event, which Outcomes
// counts. In the first setting the facade reads the time from the fixture's now, so assigning to
// it is enough to let a load finish.
constexpr AdPlacement kDefault = AdPlacement::Default;

// Opens every ad it is given and lets the test close it.
class ScriptedPresenter final : public AdPresenter {
 public:
  // Keeps the callback instead of running it, so the ad counts as open until the test calls
  // closed. The callback stays stored after use, which lets a test report the same show twice.
  bool Present(const AdShowRequest& request, Closed c) override {
    last = request;
    closed = std::move(c);
    return true;
  }
  void SetBannerVisible(bool visible) override { banner = visible; }
  AdShowRequest last;
  Closed closed;
  bool banner = false;
};

// The listeners capture this, so the object must stay in place for as long as the facade can raise
// events.
struct Outcomes {
  int completed = 0, skipped = 0;
  void Listen(AdMediation& ads) {
    ads.rewardedCompleted.Add([this](int, AdPlacement) { ++completed; });
    ads.rewardedSkipped.Add([this](int, AdPlacement) { ++skipped; });
  }
};

class DesktopAds : public ::testing::Test {
 protected:
  // The ads-removed flag lives in the preferences, so each test opens its own in-memory store.
  void SetUp() override { PlayerPrefs::OpenInMemory(); }
  // The profile must be one that FromProfile knows, since its optional result is dereferenced.
  // Every facade made here reports to the same outcomes and reads the same clock.
  std::unique_ptr<DesktopAdMediation> Make(const std::string& profile) {
    auto ads =
        std::make_unique<DesktopAdMediation>(*AdSettings::FromProfile(profile), [this] { return now; });
    ads->SetPresenter(presenter);
    outcomes.Listen(*ads);
    return ads;
  }
  double now = 0;
  std::shared_ptr<ScriptedPresenter> presenter = std::make_shared<ScriptedPresenter>();
  Outcomes outcomes;
};

}  // namespace

TEST_F(DesktopAds, ProfilesSetHowLongLoadsTake) {
  EXPECT_FALSE(AdSettings::FromProfile("fast"));
  struct Case {
    const char* profile;
    double readyAfter;  // seconds, or < 0 for never
  };
  for (Case c : {Case{"ready", 0}, Case{"slow", 4}, Case{"none", -1}}) {
    // Set back before the facade is made, because the previous case left the clock at 1000.
    now = 100;
    auto ads = Make(c.profile);
    ads->LoadInterstitial(2, kDefault);
    // For "slow" the ad is still missing at 103.99 and there at 104. "ready" has no earlier moment
    // to test, and "none" has its -1 raised to 0 below, so it is checked at 100 and must still
    // have nothing.
    if (c.readyAfter > 0) {
      now = 100 + c.readyAfter - 0.01;
      EXPECT_FALSE(ads->IsInterstitialReady(2, kDefault)) << c.profile;
    }
    now = 100 + std::max(0.0, c.readyAfter);
    EXPECT_EQ(ads->IsInterstitialReady(2, kDefault), c.readyAfter >= 0) << c.profile;
    now = 1000;
    EXPECT_EQ(ads->IsRewardedReady(9, kDefault), c.readyAfter >= 0)
        << c.profile << ": rewarded loads by itself";
    EXPECT_FALSE(ads->IsInterstitialReady(3, kDefault)) << "no such network";
  }
}

TEST_F(DesktopAds, AFailedLoadCanBeAskedForAgain) {
  AdSettings s = *AdSettings::FromProfile("ready");
  // A chance of 1 makes every load on the primary network fail, while network 9 keeps its own
  // settings and still loads.
  s.primary.failChance = 1;
  DesktopAdMediation ads(s, [this] { return now; });
  ads.LoadInterstitial(2, kDefault);
  EXPECT_FALSE(ads.IsInterstitialReady(2, kDefault));
  ads.LoadInterstitial(9, kDefault);
  EXPECT_TRUE(ads.IsInterstitialReady(9, kDefault));
}

TEST_F(DesktopAds, EachShownRewardedAdRaisesExactlyOneEvent) {
  auto ads = Make("ready");
  ASSERT_TRUE(ads->ShowRewarded(2, kDefault));
  EXPECT_EQ(presenter->last.kind, AdKind::Rewarded);
  EXPECT_FALSE(ads->ShowRewarded(9, kDefault)) << "one overlay at a time";
  EXPECT_FALSE(ads->IsRewardedReady(2, kDefault)) << "a shown ad is used up";
  // The first report decides the outcome: skipped goes to 1, and the later true must not add a
  // completion.
  presenter->closed(false);
  presenter->closed(true);  // a second report of the same show is ignored
  EXPECT_EQ(outcomes.skipped, 1);
  EXPECT_EQ(outcomes.completed, 0);

  EXPECT_TRUE(ads->IsRewardedReady(2, kDefault)) << "the next one loads after a show";
  ASSERT_TRUE(ads->ShowRewarded(2, kDefault));
  presenter->closed(true);
  EXPECT_EQ(outcomes.completed, 1);
  EXPECT_EQ(outcomes.skipped, 1);

  ads->LoadInterstitial(9, kDefault);
  ASSERT_TRUE(ads->ShowInterstitial(9, kDefault));
  presenter->closed(true);
  EXPECT_EQ(outcomes.completed + outcomes.skipped, 2) << "interstitials raise no rewarded event";
}

TEST_F(DesktopAds, TheAdsRemovedFlagIsStoredAndTakesTheBannerDown) {
  {
    // The inner scope destroys this facade, so the one made after it can know of the removal only
    // from the stored preferences.
    auto ads = Make("ready");
    ads->ShowBanner(BannerPosition::Bottom);
    EXPECT_TRUE(presenter->banner);
    EXPECT_FALSE(ads->IsAdsRemoved());
    ads->RemoveAds();
    EXPECT_TRUE(ads->IsAdsRemoved());
    EXPECT_FALSE(presenter->banner);
    EXPECT_FALSE(ads->IsBannerShowing());
  }
  EXPECT_TRUE(Make("ready")->IsAdsRemoved()) << "a new start still knows";
}

// The real overlay, drawn by the interface toolkit in a headless world.
class HouseAds : public ::testing::Test {
 protected:
  void SetUp() override {
    auto made = std::make_unique<DesktopAdMediation>(*AdSettings::FromProfile("ready"));
    made->SetPresenter(std::make_shared<HouseAdPresenter>());
    // The raw pointer is taken before the move, as Install receives the ownership.
    ads = made.get();
    outcomes.Listen(*ads);
    AdMediation::Install(std::move(made));
  }
  // Runs before the fixture's members are destroyed, so the facade is taken out while the harness
  // and the counters still exist.
  void TearDown() override { AdMediation::Install(nullptr); }
  void PressClose() {
    GameObject* close = h.Find("HouseAdOverlay/Advert/Close");
    // A failed assertion returns from this helper only; the test that called it goes on.
    ASSERT_NE(close, nullptr);
    close->GetComponent<Button>()->Press();
  }
  spire::testing::ScenarioHarness h;
  DesktopAdMediation* ads = nullptr;
  Outcomes outcomes;
};

TEST_F(HouseAds, ARewardedAdClosedBeforeItsCountdownEndsIsSkipped) {
  ASSERT_TRUE(ads->ShowRewarded(2, kDefault));
  // Stops one second short of the countdown, so time is left and closing counts as a skip.
  h.StepSeconds(ads->Settings().rewardedSeconds - 1);
  HouseAdOverlay* overlay = HouseAdOverlay::Instance();
  ASSERT_TRUE(overlay->IsOpen());
  EXPECT_GT(overlay->SecondsLeft(), 0);
  PressClose();
  EXPECT_FALSE(overlay->IsOpen());
  EXPECT_EQ(outcomes.skipped, 1);
  EXPECT_EQ(outcomes.completed, 0);
  EXPECT_FALSE(h.Find("HouseAdOverlay/Advert")->ActiveSelf());
}

TEST_F(HouseAds, ARewardedAdWatchedToTheEndCompletesAndCloses) {
  ASSERT_TRUE(ads->ShowRewarded(9, kDefault));
  // The extra 0.1 carries the clock past the end of the countdown; nobody presses Close, so the
  // overlay has to close by itself.
  h.StepSeconds(ads->Settings().rewardedSeconds + 0.1f);
  EXPECT_FALSE(HouseAdOverlay::Instance()->IsOpen());
  EXPECT_EQ(outcomes.completed, 1);
  EXPECT_EQ(outcomes.skipped, 0);
  EXPECT_FALSE(ads->IsShowing());
}

TEST_F(HouseAds, TheBannerRaisesTheScreensAboveItsStrip) {
  GameObject* canvas = Brenvik::Core::ScreenRoot::FindOrCreateCanvas();
  GameObject* screen = h.world().CreateGameObject("UIScreen", canvas->transform());
  auto* rect = screen->AddComponent<RectTransform>();
  Brenvik::Core::ScreenRoot::FillCanvas(screen);

  ads->ShowBanner(BannerPosition::Bottom);
  h.Step(2);
  EXPECT_TRUE(h.Find("HouseAdOverlay/Banner")->ActiveSelf());
  // The strip shows up as the screen's bottom offset: above 0 while the banner is visible and
  // exactly 0 again once it is hidden.
  EXPECT_GT(rect->OffsetMin().y, 0);
  ads->HideBanner();
  h.Step(2);
  EXPECT_FALSE(h.Find("HouseAdOverlay/Banner")->ActiveSelf());
  EXPECT_EQ(rect->OffsetMin().y, 0);
}
