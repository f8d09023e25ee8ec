// AdUtils over a scripted facade: the network order, the ads-removed rule, and the rewarded
// offer's outcome (reward, count, "AdNotReady").

#include "FakeAdMediation.h"
#include "ScenarioHarness.h"

#include "data/CTblString.h"
#include "data/GameData.h"
#include "services/AdUtils.h"
#include "services/RewardedAdOffer.h"
#include "ui/framework/Toast.h"

#include <gtest/gtest.h>

using Brenvik::Core::CTblString;
using Brenvik::Core::Toast;

namespace {

// Runs AdUtils and RewardedAdOffer against a fake facade whose call list shows what was asked of
// it and in which order. The ready sets decide whether networks 2 and 9 have an ad, and Complete
// or Skip raises the event that ends a rewarded one. A paying offer adds one to rewards, while
// watchAds in the shared GameData is compared with its value before the show. Members are
// destroyed in reverse order, so the offer goes before the fake it was used with.
class AdUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CTblString::Instance().SetLanguage("English");
    GameData::Instance().Load();
  }
  spire::testing::ScenarioHarness h;
  InstalledFakeAds ads;
  int rewards = 0;
  RewardedAdOffer offer{[this] { ++rewards; }};
};

}  // namespace

TEST_F(AdUtilsTest, WithAdsRemovedBannerAndInterstitialsDoNothingButRewardedStillPays) {
  ads->adsRemoved = true;
  // Ads are made ready on purpose, so the empty call list can only be due to the ads-removed flag.
  ads->interstitialReady = {2, 9};
  ads->rewardedReady = {2};
  AdUtils::ShowBannerAd();
  AdUtils::LoadInterstitialAd();
  AdUtils::ShowInterstitialAd();
  EXPECT_TRUE(ads->calls.empty());
  EXPECT_FALSE(ads->bannerShowing);

  AdUtils::HideBannerAd();  // hiding still reaches the facade
  EXPECT_EQ(ads->calls, (std::vector<std::string>{"HideBanner"}));

  offer.Subscribe();
  int watched = GameData::Instance().watchAds;
  ASSERT_TRUE(offer.Show());
  ads->Complete(2);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(GameData::Instance().watchAds, watched + 1);
}

TEST_F(AdUtilsTest, NetworkOrderPrefersThePrimary) {
  struct Case {
    std::set<int> ready;
    std::string shown;  // the show call made, or empty
  };
  // The fake records a show call even for a network that is not ready. A lone "ShowInterstitial 9"
  // for {9} therefore proves that readiness was asked first, and the empty set must give no call
  // and network 0.
  for (const Case& c : std::vector<Case>{{{2, 9}, "2"}, {{9}, "9"}, {{2}, "2"}, {{}, ""}}) {
    ads->calls.clear();
    // Filled again each round, because the fake uses up an interstitial when it is shown.
    ads->interstitialReady = c.ready;
    AdUtils::ShowInterstitialAd();
    std::vector<std::string> expected;
    if (!c.shown.empty()) expected.push_back("ShowInterstitial " + c.shown);
    EXPECT_EQ(ads->calls, expected) << "interstitials ready on " << c.ready.size() << " networks";

    ads->rewardedReady = c.ready;
    EXPECT_EQ(AdUtils::ReadyRewardedNetwork(), c.shown.empty() ? 0 : std::stoi(c.shown));
  }
  ads->calls.clear();
  AdUtils::LoadInterstitialAd();
  // The last case left no interstitial ready, so both networks are asked, 2 before 9.
  EXPECT_EQ(ads->calls, (std::vector<std::string>{"LoadInterstitial 2", "LoadInterstitial 9"}));
  ads->calls.clear();
  ads->rewardedReady = {2};
  AdUtils::LoadRewardedAd();  // only where none is ready
  EXPECT_EQ(ads->calls, (std::vector<std::string>{"LoadRewarded 9"}));
}

TEST_F(AdUtilsTest, SkippedRewardedAdGrantsAndCountsNothing) {
  ads->rewardedReady = {2, 9};
  offer.Subscribe();
  int watched = GameData::Instance().watchAds;
  ASSERT_TRUE(offer.Show());
  EXPECT_EQ(ads->calls.back(), "ShowRewarded 2");
  ads->Skip(2);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(GameData::Instance().watchAds, watched);
  EXPECT_FALSE(offer.IsWaiting());
  ads->Complete(2);  // a late event for an ad this offer no longer waits for
  EXPECT_EQ(rewards, 0);
}

TEST_F(AdUtilsTest, NoRewardedAdReadyShowsTheToast) {
  offer.Subscribe();
  EXPECT_FALSE(offer.Show());
  Toast* toast = Toast::Instance();
  ASSERT_NE(toast, nullptr);
  EXPECT_TRUE(toast->isShowing);
  EXPECT_EQ(toast->CurrentMessage(), CTblString::Instance().GetValue("AdNotReady"));
  // Rules out a match between two empty strings in the line above.
  EXPECT_FALSE(toast->CurrentMessage().empty());
}

TEST_F(AdUtilsTest, OnlyTheOfferThatOpenedTheAdPaysAndOnlyWhileSubscribed) {
  int other = 0;
  RewardedAdOffer second{[&] { ++other; }};
  ads->rewardedReady = {9};
  offer.Subscribe();
  second.Subscribe();
  ASSERT_TRUE(offer.Show());
  ads->Complete(9);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(other, 0);

  // The fake does not use up rewarded ads, so network 9 is still ready for a second show.
  ASSERT_TRUE(offer.Show());
  offer.Unsubscribe();  // the screen went away while the ad played
  ads->Complete(9);
  EXPECT_EQ(rewards, 1);
}
