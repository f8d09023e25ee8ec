// The prize wheel: the weighted choice, where a spin stops and what it pays, the spins a win
// grants, the advertisement's extra spin and "Next" after the last spin.

#include "../services/FakeAdMediation.h"
#include "ScenarioHarness.h"

#include "data/CTblString.h"
#include "data/CompositeFormat.h"
#include "data/GameData.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "run/GameManager.h"
#include "scenes/UILoading.h"
#include "ui/meta/UILuckySpin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace spire;
using Brenvik::Core::CTblString;
using spire::testing::ScenarioHarness;

namespace {

// Opens the prize wheel by winning a real run, spins it and compares the stopping place, the
// payment and the button's label with what was chosen. The fixture sets the time left to earn the
// wanted stars and hands back the open wheel; the tests then start a spin and step time until the
// wheel stands still. Prizes are paid some time after the stop, once their icons have flown, so
// balances are read only after further steps. A fake advertisement service records the calls and
// lets a test end a video as skipped or completed.
class LuckySpin : public ::testing::Test {
 protected:
  // A won run of level 2 with `stars` stars; the wheel is open.
  UILuckySpin* Open(int stars) {
    GameManager::RequestRun(EGameMode::Levels, 2);
    // These are EXPECT checks because the ASSERT macros return without a value, which a method
    // returning a pointer cannot do.
    EXPECT_TRUE(h.LoadScene("Game"));
    // The time left may be set only once the hero exists and the tower stands.
    EXPECT_TRUE(h.StepUntil([&] { return gm() && gm()->myHeroNow && !gm()->IsBuilding(); }, 30));
    // The share of time left decides the stars: 0.8 gives three, 0.3 gives two and 0.1 gives one.
    gm()->life = gm()->totalLife * (stars == 3 ? 0.8f : stars == 2 ? 0.3f : 0.1f);
    gm()->OnGameWin(0);
    h.Step(2);
    UILuckySpin* wheel = UILuckySpin::Instance();
    EXPECT_TRUE(wheel && wheel->gameObject()->ActiveSelf());
    return wheel;
  }
  GameManager* gm() { return GameManager::Find(); }
  std::string Label(UILuckySpin* wheel) {
    return wheel->spinButton->gameObject()->GetComponentInChildren<Text>()->text;
  }
  // False means the wheel was still turning after 20 seconds, so callers assert the result before
  // they read where it stopped.
  bool WaitStopped(UILuckySpin* wheel) {
    return h.StepUntil([&] { return !wheel->IsWheelSpinning(); }, 20);
  }
  // The segment whose visual is nearest the pointer at the top of the wheel.
  static int SegmentAtPointer(UILuckySpin* wheel) {
    Vector3 centre = wheel->wheel->Position();
    int best = -1;
    // Larger than any angle the loop can produce, so the first segment is taken at first. A wheel
    // without children gives -1.
    float bestAngle = 1e9f;
    for (int i = 0; i < wheel->wheel->ChildCount(); ++i) {
      Vector3 d = wheel->wheel->GetChild(i)->Position() - centre;
      // x comes before y here, which measures the angle from the upward axis instead of from the
      // right. The absolute value makes a segment slightly to the left as near as one slightly to
      // the right.
      float angle = std::fabs(std::atan2(d.x, d.y));  // 0 straight up
      if (angle < bestAngle) bestAngle = angle, best = i;
    }
    return best;
  }

  // Declared before the harness, so the fake service is in place when the harness is built and
  // outlives it.
  InstalledFakeAds ads;
  ScenarioHarness h{540, 960};
};

}  // namespace

TEST(LuckySpinChoice, TheRunningSumOfWeightsPicksTheSegment) {
  UILuckySpin wheel;
  // The choice uses only the weights, so a bare wheel with no scene around it is enough.
  wheel.items.resize(3);
  wheel.items[0].chance = 1;
  wheel.items[1].chance = 1;
  wheel.items[2].chance = 2;
  // total 4: t = r × 4 truncated; t 0 → 0, 1 → 1, 2 and 3 → 2; r = 1 reaches none: 7.
  const std::pair<float, int> table[] = {{0.0f, 0}, {0.2f, 0}, {0.25f, 1}, {0.5f, 2}, {0.99f, 2}, {1.0f, 7}};
  for (auto [r, segment] : table) EXPECT_EQ(wheel.ChooseSegment(r), segment) << r;
}

TEST_F(LuckySpin, ManyDrawsFollowTheTemplatesWeights) {
  UILuckySpin* wheel = Open(1);
  int total = 0;
  for (const auto& item : wheel->items) total += item.chance;
  ASSERT_GT(total, 0);
  // A fixed seed makes the draws the same in each run, so the result cannot vary by chance.
  Random::InitState(7);
  constexpr int kDraws = 200000;
  std::map<int, int> counts;
  for (int n = 0; n < kDraws; ++n) ++counts[wheel->ChooseSegment(Random::Value())];
  for (int i = 0; i < static_cast<int>(wheel->items.size()); ++i) {
    const double expected = static_cast<double>(wheel->items[i].chance) / total;
    // With 200,000 draws the standard deviation of a share is at most about 0.0011, reached at a
    // probability of one half. The tolerance of 0.006 is more than five times that.
    EXPECT_NEAR(counts[i] / static_cast<double>(kDraws), expected, 0.006) << "segment " << i;
  }
}

TEST_F(LuckySpin, EachSpinStopsOnTheChosenSegmentAndPaysItOnce) {
  UILuckySpin* wheel = Open(3);
  GameData& data = GameData::Instance();
  for (int spin = 0; spin < 3; ++spin) {
    SCOPED_TRACE(spin);
    // Taken anew for each spin, so that the checks compare what this one spin added.
    const int coins = data.coin, tickets = data.ticket, paid = wheel->Payouts();
    wheel->OnClick_Spin();
    ASSERT_TRUE(wheel->IsWheelSpinning());
    EXPECT_FALSE(wheel->spinButton->interactable);
    // The prize is settled when the spin starts; the turning only has to end on it.
    const int chosen = wheel->selectedItem;
    ASSERT_TRUE(WaitStopped(wheel));
    EXPECT_TRUE(wheel->spinButton->interactable);
    // Compares the choice with the segments' actual positions, so an error in the angle
    // calculation shows even when the payment is right.
    EXPECT_EQ(SegmentAtPointer(wheel), chosen);
    // Stopped within a frame's travel (at the slowest speed) past where it was to stop.
    EXPECT_LE(wheel->rotationSpin, wheel->finalRotation);
    // The rotation value falls as the wheel turns, so overshooting means ending at or below the
    // target. The bound allows what the slowest speed covers in a thirtieth of a second.
    EXPECT_GT(wheel->rotationSpin, wheel->finalRotation - wheel->minSpinSpeed / 30);
    h.StepSeconds(1.5f);  // the flying icons, then the payment
    const auto& item = wheel->items[chosen];
    EXPECT_EQ(wheel->Payouts(), paid + 1);
    // A prize changes only its own currency: a ticket prize must leave the coins alone and the
    // other way round.
    EXPECT_EQ(data.coin - coins, item.type == EItemType::Coin ? item.amount : 0);
    EXPECT_EQ(data.ticket - tickets, item.type == EItemType::Ticket ? item.amount : 0);
    EXPECT_EQ(wheel->coinText->text, Brenvik::Core::FormatValue(data.coin, "N0"));
  }
}

TEST_F(LuckySpin, ACoinPrizeFliesAtMostFiveCoinsAndTicketsFlyEach) {
  UILuckySpin* wheel = Open(1);
  // The flying copies are placed beside their template, so they are counted among its parent's
  // children. The "(Clone)" suffix keeps the template itself out of the count.
  Transform* parent = wheel->flyCoin->transform()->Parent();
  auto flying = [&](const char* name) {
    int n = 0;
    for (int i = 0; i < parent->ChildCount(); ++i)
      if (parent->GetChild(i)->Name() == std::string(name) + "(Clone)") ++n;
    return n;
  };
  const struct {
    EItemType type;
    int amount;
    int coinsFlying, ticketsFlying;
  } table[] = {{EItemType::Coin, 50, 5, 0},
               {EItemType::Coin, 2, 2, 0},
               {EItemType::Ticket, 3, 0, 3},
               {EItemType::Food, 9, 0, 0}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.amount);
    // Each segment gets the same prize, so the row is tested whichever segment is drawn.
    for (auto& item : wheel->items) item = {row.type, nullptr, "x", row.amount, 1};
    wheel->OnClick_FreeSpin();  // nothing happens without an ad; start one directly instead
    wheel->Spin();
    ASSERT_TRUE(WaitStopped(wheel));
    int maxCoins = 0, maxTickets = 0;
    // The condition never holds on purpose: it is used to look at each frame for 1.2 s and keep
    // the highest counts, because the icons come and go during that time.
    h.StepUntil(
        [&] {
          maxCoins = std::max(maxCoins, flying("FlyCoin"));
          maxTickets = std::max(maxTickets, flying("FlyTicket"));
          return false;
        },
        1.2f);
    EXPECT_EQ(maxCoins, row.coinsFlying);
    EXPECT_EQ(maxTickets, row.ticketsFlying);
  }
}

TEST_F(LuckySpin, SpinsFollowTheStarsAndTheLastOneLeadsToTheNextLevel) {
  for (int stars : {1, 2, 3}) {
    SCOPED_TRACE(stars);
    UILuckySpin* wheel = Open(stars);
    CTblString& texts = CTblString::Instance();
    EXPECT_EQ(wheel->spinNum, stars);
    EXPECT_EQ(Label(wheel), texts.GetValue("ClaimRewardX", stars));
    // The label changes as soon as a spin starts, before the wheel stops. With three stars it goes
    // from three to two, to one, and then to "Next".
    for (int left = stars - 1; left >= 0; --left) {
      wheel->OnClick_Spin();
      EXPECT_EQ(Label(wheel), left == 0 ? texts.GetValue("Next") : texts.GetValue("ClaimRewardX", left));
      ASSERT_TRUE(WaitStopped(wheel));
    }
  }
  // This is the wheel of the last, three-star run with its spins used up, so the same button now
  // leads on to level 3.
  UILuckySpin* wheel = UILuckySpin::Instance();
  GameData::Instance().levelCompeleted = 2;
  ads->interstitialReady.insert(2);
  wheel->OnClick_Spin();  // "Next"
  EXPECT_EQ(GameData::Instance().levelSelected, 3);
  EXPECT_EQ(std::count(ads->calls.begin(), ads->calls.end(), "ShowInterstitial 2"), 1);
  UILoading* loading = h.world().FindObjectOfType<UILoading>();
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->nextScene, "Game");
}

TEST_F(LuckySpin, TheAdvertisementsSpinComesOnlyWhenItIsWatchedToTheEnd) {
  UILuckySpin* wheel = Open(1);
  ads->rewardedReady.insert(9);
  wheel->OnClick_FreeSpin();
  // Matches the whole recorded call, so showing a different placement or showing it twice fails.
  EXPECT_EQ(std::count(ads->calls.begin(), ads->calls.end(), "ShowRewarded 9"), 1);
  ads->Skip(9);
  EXPECT_FALSE(wheel->IsWheelSpinning()) << "a skipped ad gives nothing";

  wheel->OnClick_FreeSpin();
  ads->Complete(9);
  EXPECT_TRUE(wheel->IsWheelSpinning());
  EXPECT_EQ(wheel->spinNum, 1) << "the free spin is not one of the stars' spins";
  // The skipped video is not counted, only the completed one.
  EXPECT_EQ(GameData::Instance().watchAds, 1);

  const int chosen = wheel->selectedItem;
  wheel->OnClick_FreeSpin();
  ads->Complete(9);  // while it turns: refused (a toast), but the ad still counts
  EXPECT_EQ(wheel->selectedItem, chosen) << "the running spin goes on";
  EXPECT_EQ(GameData::Instance().watchAds, 2);
  ASSERT_TRUE(WaitStopped(wheel));
}

TEST_F(LuckySpin, WithoutAReadyAdTheFreeSpinOnlyToasts) {
  UILuckySpin* wheel = Open(1);
  wheel->OnClick_FreeSpin();
  EXPECT_FALSE(wheel->IsWheelSpinning());
  // Matches by prefix, so a rewarded video of any placement would be noticed.
  EXPECT_EQ(std::count_if(ads->calls.begin(), ads->calls.end(),
                          [](const std::string& c) { return c.starts_with("ShowRewarded"); }),
            0);
}
