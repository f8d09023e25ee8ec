// The remove-ads offer: the price, the coin check and what paying changes.

#include "FakeAdMediation.h"
#include "ScenarioHarness.h"

#include "data/CTblString.h"
#include "data/GameData.h"
#include "engine/core/Preferences.h"
#include "engine/ui/Text.h"
#include "services/UIAdRemove.h"
#include "ui/framework/Toast.h"

#include <gtest/gtest.h>

using Brenvik::Core::CTblString;
using Brenvik::Core::Toast;

namespace {

class UIAdRemoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CTblString::Instance().SetLanguage("English");
    GameData::Instance().Load();
    screen = UIAdRemove::Instance();
    ASSERT_NE(screen, nullptr);
    screen->Show();
    h.Step();
  }
  // Changes only the value in memory; a saved "coin" of 0 seen later therefore comes from the
  // payment, not from this helper.
  void SetCoins(int coins) { GameData::Instance().coin = coins; }
  // True only while a toast is on screen with exactly the table's text for the key; no toast at
  // all counts as not shown.
  bool ToastShows(const char* key) {
    Toast* t = Toast::Instance();
    return t && t->isShowing && t->CurrentMessage() == CTblString::Instance().GetValue(key);
  }

  spire::testing::ScenarioHarness h;
  InstalledFakeAds ads;
  UIAdRemove* screen = nullptr;
};

}  // namespace

TEST_F(UIAdRemoveTest, ShowsThePriceOnItsFirstFrame) {
  ASSERT_NE(screen->ticketText.Get(), nullptr);
  EXPECT_EQ(screen->ticketText->text, "10000");
}

TEST_F(UIAdRemoveTest, ExactlyThePriceRemovesAdsAndLeavesNothing) {
  SetCoins(10000);
  screen->OnClick_UseTicket();
  EXPECT_TRUE(ads->adsRemoved);
  EXPECT_EQ(GameData::Instance().coin, 0);
  // The default of -1 tells a key that was never saved from a saved 0.
  EXPECT_EQ(spire::PlayerPrefs::GetInt("coin", -1), 0);  // saved at once

  // Pressing again after removal does nothing: no coins, no toast, no second removal.
  SetCoins(20000);
  // 20000 would pay the price twice over, so an unchanged count shows that the earlier removal
  // stops the purchase, not a lack of coins.
  screen->OnClick_UseTicket();
  EXPECT_EQ(GameData::Instance().coin, 20000);
  EXPECT_EQ(std::count(ads->calls.begin(), ads->calls.end(), "RemoveAds"), 1);
  EXPECT_FALSE(ToastShows("NotEnoughCoinHelp"));
}

TEST_F(UIAdRemoveTest, OneCoinShortChangesNothingAndSaysSo) {
  // One below the price; with the exact 10000 above, this pins the limit from both sides.
  SetCoins(9999);
  screen->OnClick_UseTicket();
  EXPECT_FALSE(ads->adsRemoved);
  EXPECT_EQ(GameData::Instance().coin, 9999);
  EXPECT_TRUE(ToastShows("NotEnoughCoinHelp"));
  EXPECT_TRUE(screen->gameObject()->ActiveSelf());
}
