// The level select, the skip-a-level offer, the achievements list with its claims, and the
// online bonus.

#include "../services/FakeAdMediation.h"
#include "ScenarioHarness.h"

#include "data/CTblAchievements.h"
#include "data/CTblConfig.h"
#include "data/CTblString.h"
#include "data/GameData.h"
#include "engine/core/Preferences.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/Application.h"
#include "run/GameManager.h"
#include "ui/framework/widgets/UIScrollPage.h"
#include "ui/framework/widgets/UIScrollView.h"
#include "ui/ingame/UIGame.h"
#include "ui/meta/UIAchievementItem.h"
#include "ui/meta/UIAchievements.h"
#include "ui/meta/UIDailyBonus.h"
#include "ui/meta/UIHome.h"
#include "ui/meta/UILevelsPage.h"
#include "ui/meta/UIUnlockLevel.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

using namespace spire;
using namespace Brenvik::Core;

namespace {

// Checks the level select, the skip offer, the achievements and the online bonus by pressing their
// buttons and reading the screens and stored data. Progress is written first and the screen shown
// afterwards; rewards arrive later than the press, so time is stepped before balances are
// compared. Level ids in the pages count from 0, while captions and the selected level count from
// 1: pressing id 3 selects level 4. A level's button is found on page id divided by the page size,
// under its three-digit name. The achievement and bonus tests replace shared tables and put them
// back when done.
Transform* LevelButton(UILevelsPage* page, int levelID) {
  Transform* content = page->levels->m_contentTrans.Get();
  Transform* p = content->GetChild(levelID / page->levelPerPage);
  return p ? p->Find(fmt::format("Level{:03}", levelID)) : nullptr;
}

class MetaScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    // Several tests compare English texts, and the language is shared by the process.
    CTblString::Instance().SetLanguage("English");
    ASSERT_TRUE(h.LoadScene("Home"));
    h.Step(2);
  }
  // The clock is static and the tests set it to a lambda that refers to their local variables, so
  // it must not outlive them.
  void TearDown() override { UIDailyBonus::clock = nullptr; }
  // Goes through the stored preference and a reload, so the stored value and the data in memory
  // agree.
  void SetCompleted(int levels) {
    PlayerPrefs::SetInt("levelCompeleted", levels);
    GameData::Instance().Load();
  }
  spire::testing::ScenarioHarness h;
};

}  // namespace

TEST_F(MetaScreens, LevelsAreOpenUpToTheCompletedOnesAndThePagerTurnsToTheNext) {
  struct Case {
    int completed;
    int page;  // where the pager goes after half a second
  };
  for (Case c : {Case{0, 0}, Case{10, 1}, Case{36, 3}}) {
    SetCompleted(c.completed);
    UILevelsPage* page = UILevelsPage::Instance();
    ASSERT_NE(page, nullptr);
    page->Show();
    page->Show();  // shown twice: the pages are rebuilt, not added to
    EXPECT_EQ(page->levels->ItemCount(), 4);
    for (int id = 0; id < GameData::TotalLevel; ++id) {
      Transform* b = LevelButton(page, id);
      ASSERT_NE(b, nullptr) << id;
      // Ten completed levels open ids 0 to 9, whose captions read 1 to 10.
      const bool open = id < c.completed;
      EXPECT_EQ(b->GetComponent<Button>()->interactable, open) << c.completed << " " << id;
      EXPECT_EQ(b->Find("Lock")->gameObject()->ActiveSelf(), !open) << id;
      EXPECT_EQ(b->Find("LevelID")->gameObject()->ActiveSelf(), open) << id;
      EXPECT_EQ(b->Find("LevelID")->GetComponent<Text>()->text, std::to_string(id + 1));
      // Exactly one listener after two calls of Show; a second one would start the level twice on
      // a press.
      EXPECT_EQ(b->GetComponent<Button>()->onClick.ListenerCount(), 1);
    }
    const int before = page->Pager()->m_pageIndex;
    // The checks at 0.4 s and 0.6 s enclose the half-second delay before the pager turns.
    h.StepSeconds(0.4f);
    EXPECT_EQ(page->Pager()->m_pageIndex, before) << "before half a second";
    h.StepSeconds(0.2f);
    EXPECT_EQ(page->Pager()->m_pageIndex, c.page) << c.completed;
    // Closes the page at once so the next case starts from a hidden one.
    page->HideImmediate();
  }
}

TEST_F(MetaScreens, APageWhoseButtonsAreNotNumberedGetsNoneWired) {
  SetCompleted(5);
  UILevelsPage* page = UILevelsPage::Instance();
  page->Show();
  Transform* item = page->levels->GetItemTemplate()->transform();
  // The names now begin with "Button", so no level number can be read from them in the expected
  // form. Changing the template is enough, because the next Show rebuilds the pages from it.
  for (Transform* b : item->Children()) b->gameObject()->SetName("Button" + b->gameObject()->Name());
  page->Show();
  Transform* first = page->levels->m_contentTrans->GetChild(0);
  ASSERT_NE(first, nullptr);
  for (Transform* b : first->Children()) EXPECT_EQ(b->GetComponent<Button>()->onClick.ListenerCount(), 0);
}

TEST_F(MetaScreens, AnOpenLevelChosenAtHomeStartsTheGameSceneOnIt) {
  SetCompleted(10);
  UIHome::Instance()->OnClick_Levels();
  UILevelsPage* page = UILevelsPage::Instance();
  ASSERT_TRUE(page->gameObject()->ActiveSelf());
  h.Step();
  // Id 3 is the fourth level, hence the selected level 4 below.
  LevelButton(page, 3)->GetComponent<Button>()->Press();
  ASSERT_TRUE(
      h.StepUntil([&] { return h.world().Scenes().ActiveSceneName() == "Game"; }, 10));  // through the iris
  h.Step(2);
  EXPECT_EQ(GameData::Instance().levelSelected, 4);
  EXPECT_EQ(GameData::Instance().gameMode, EGameMode::Levels);
}

TEST_F(MetaScreens, TheHomeScreensButtonsOpenTheAchievementsAndTheLevelSelect) {
  SetCompleted(3);
  UIHome* home = UIHome::Instance();
  // Buttons are looked up by node path, so renaming a node on the home screen breaks this test
  // before any behaviour does.
  Button* achievements =
      home->transform()->Find("AchievementsGroup/AchievementsButton")->GetComponent<Button>();
  achievements->Press();
  ASSERT_NE(UIAchievements::Instance(), nullptr);
  EXPECT_TRUE(UIAchievements::Instance()->gameObject()->ActiveSelf());
  UIAchievements::Instance()->HideImmediate();
  home->Show();
  Button* level = home->transform()->Find("Level")->GetComponent<Button>();
  ASSERT_TRUE(level->gameObject()->ActiveInHierarchy());  // shown once a level is completed
  level->Press();
  EXPECT_TRUE(UILevelsPage::Instance()->gameObject()->ActiveSelf());
  EXPECT_NE(home->transform()->Find("DailyBonus")->GetComponent<UIDailyBonus>(), nullptr);
}

TEST_F(MetaScreens, AnOpenLevelChosenBeforeTheStartRebuildsTheTowerInPlace) {
  SetCompleted(10);
  // Starting in the infinite mode makes the switch to the levels mode visible at the end.
  GameManager::RequestRun(EGameMode::Infinite, 0);
  ASSERT_TRUE(h.LoadScene("Game"));
  h.Step(2);
  GameManager* run = GameManager::Find();
  ASSERT_NE(run, nullptr);
  ASSERT_TRUE(h.StepUntil([&] { return !run->IsBuilding(); }, 20));
  UIGame::Instance()->OnClick_Levels();
  UILevelsPage* page = UILevelsPage::Instance();
  h.Step();
  LevelButton(page, 1)->GetComponent<Button>()->Press();
  // Building has to begin within the press itself; otherwise the wait below would end at once on
  // the old tower.
  EXPECT_TRUE(run->IsBuilding());
  ASSERT_TRUE(h.StepUntil([&] { return !run->IsBuilding(); }, 20));
  // The same manager object is still there, which it would not be after the scene was loaded
  // again.
  EXPECT_EQ(GameManager::Find(), run);  // no scene change
  EXPECT_EQ(GameData::Instance().levelSelected, 2);
  EXPECT_EQ(GameData::Instance().gameMode, EGameMode::Levels);
  EXPECT_NEAR(run->GetTotalHeight(), 20, 1e-3f);  // level 2: two floors
  h.StepSeconds(0.5f);
  EXPECT_FALSE(page->gameObject()->ActiveSelf());  // the page hid itself
}

TEST_F(MetaScreens, AWatchedVideoSkipsToTheNextLevelASkippedOneChangesNothing) {
  InstalledFakeAds ads;
  SetCompleted(4);
  GameManager::RequestRun(EGameMode::Levels, 5);
  ASSERT_TRUE(h.LoadScene("Game"));
  h.Step(2);
  GameManager* run = GameManager::Find();
  ASSERT_TRUE(h.StepUntil([&] { return !run->IsBuilding(); }, 20));
  EXPECT_TRUE(UIGame::Instance()->transform()->Find("SkipButton")->gameObject()->ActiveSelf());
  // Only placement 2, the one the offer uses, has a video ready.
  ads->rewardedReady = {2};
  UIUnlockLevel* offer = UIUnlockLevel::Instance();

  offer->Show();
  offer->OnClick_WatchAdVideo();
  // The offer waits for the video's outcome, since only that decides whether the level is skipped.
  EXPECT_TRUE(offer->gameObject()->ActiveSelf());  // up while the video plays
  ads->Skip(2);
  h.Step();
  EXPECT_FALSE(offer->gameObject()->ActiveSelf());
  // After a skipped video the run is untouched: still level 5 and no rebuilding.
  EXPECT_EQ(GameData::Instance().levelSelected, 5);
  EXPECT_FALSE(run->IsBuilding());

  offer->Show();
  offer->OnClick_WatchAdVideo();
  ads->Complete(2);
  // Completing the video moves from level 5 to 6 and starts the new tower at once, without a frame
  // in between.
  EXPECT_EQ(GameData::Instance().levelSelected, 6);
  EXPECT_TRUE(run->IsBuilding());
  EXPECT_FALSE(offer->gameObject()->ActiveSelf());
  EXPECT_EQ(GameData::Instance().watchAds, 1);
}

TEST_F(MetaScreens, TheLastLevelHasNothingToSkipTo) {
  SetCompleted(35);
  GameManager::RequestRun(EGameMode::Levels, 36);
  ASSERT_TRUE(h.LoadScene("Game"));
  h.Step(2);
  // The rule and the button are checked separately, so a button that ignores the rule is caught.
  EXPECT_FALSE(UIUnlockLevel::CanSkip());
  EXPECT_FALSE(UIGame::Instance()->transform()->Find("SkipButton")->gameObject()->ActiveSelf());
}

namespace {

// A: levels 10 (parent none) -> B: levels 3 (after A); C: videos 2 (no parent), D: ticket reward.
constexpr const char* kChains =
    "ID,ParentID,Type,Target,RewardItem,RewardAmount\n"
    "1,0,3,10,0,50\n"
    "2,1,3,3,2,4\n"
    "3,0,1,2,0,30\n";

// Swaps the achievements for a table of three rows, so the ids, targets and rewards in the tests
// do not depend on the shipped data.
class Achievements : public MetaScreens {
 protected:
  void SetUp() override {
    // The home scene is loaded first and the small table put in afterwards, so loading the scene
    // cannot replace it.
    MetaScreens::SetUp();
    ASSERT_TRUE(CTblAchievements::Instance().Load(kChains));
  }
  void TearDown() override {
    // The table is shared by the process, so the shipped one is loaded back for the tests that
    // follow.
    CTblAchievements::Instance().LoadAsync("Data/Achievements.csv", true);
    MetaScreens::TearDown();
  }
  // Reads the rows from the list each time it is called. A claim changes which rows are shown, so
  // a pointer kept from before it may no longer belong to the list.
  std::vector<UIAchievementItem*> Rows() {
    std::vector<UIAchievementItem*> rows;
    Transform* content = UIAchievements::Instance()->scrollView->m_contentTrans.Get();
    for (Transform* t : content->Children()) rows.push_back(t->GetComponent<UIAchievementItem>());
    return rows;
  }
  std::vector<int> Ids() {
    std::vector<int> ids;
    for (UIAchievementItem* row : Rows()) ids.push_back(row->achievement->ID);
    return ids;
  }
};

}  // namespace

TEST_F(Achievements, ARowShowsItsProgressAndIsClaimableOnlyAtTheTarget) {
  struct Case {
    int completed;
    const char* progress;
    float bar;
    bool claimable;
    const char* button;
  };
  // The text shows the real count even beyond the target, 15/10, while the bar stops at 1. Exactly
  // 10 of 10 is already claimable.
  for (Case c : {Case{3, "3/10", 0.3f, false, "In progress"}, Case{15, "15/10", 1, true, "Claim"},
                 Case{10, "10/10", 1, true, "Claim"}}) {
    SetCompleted(c.completed);
    UIAchievements::Instance()->Show();
    UIAchievementItem* row = Rows().at(0);
    EXPECT_EQ(row->nameText->text, "Complete level 10");
    EXPECT_EQ(row->progressText->text, c.progress);
    EXPECT_NEAR(row->progressSlider->Value(), c.bar, 1e-5f);
    EXPECT_EQ(row->claimButton->interactable, c.claimable);
    EXPECT_EQ(row->claimButton->transform()->GetChild(0)->GetComponent<Text>()->text, c.button);
    EXPECT_EQ(row->rewardAmountText->text, "50");
  }
}

TEST_F(Achievements, AClaimPaysOnceAndRevealsTheFollowUp) {
  // Twelve levels reach the first target of 10 and also the follow-up's 3, so the second row can
  // be claimed as soon as it appears.
  SetCompleted(12);
  GameData& data = GameData::Instance();
  const int coins = data.coin;
  UIAchievements::Instance()->Show();
  // Row 3 is listed although its target is not reached: only an unclaimed parent hides a row, not
  // missing progress.
  EXPECT_EQ(Ids(), (std::vector<int>{1, 3}));  // B waits for A
  UIAchievementItem* a = Rows().at(0);
  a->claimButton->Press();
  // The claim is recorded on the first press, well before the coins arrive, and that is what must
  // stop the second press from paying again.
  a->claimButton->Press();  // a quick second tap
  EXPECT_TRUE(data.HasAchievementClaimed(1));
  EXPECT_EQ(data.coin, coins);  // paid when the icon has flown
  h.StepSeconds(0.7f);
  EXPECT_EQ(data.coin, coins + 50);
  EXPECT_EQ(Ids(), (std::vector<int>{2, 3}));
  // Gives a second payment time to show itself, if the double press had caused one.
  h.StepSeconds(1);
  EXPECT_EQ(data.coin, coins + 50);
  // B pays tickets; the list closed before the payout still pays, once.
  const int tickets = data.ticket;
  Rows().at(0)->OnClick_Claim();
  // Closed right after the claim, while the reward is still on its way. The payment must not
  // depend on the list staying open.
  UIAchievements::Instance()->HideImmediate();
  h.StepSeconds(1);
  EXPECT_EQ(data.ticket, tickets + 4);
  UIAchievements::Instance()->Show();
  EXPECT_EQ(Ids(), (std::vector<int>{3}));
  EXPECT_EQ(data.ticket, tickets + 4);
}

TEST_F(Achievements, AnUnreachedRowCannotBeClaimedFromCode) {
  SetCompleted(2);
  UIAchievements::Instance()->Show();
  // Calls the handler directly, past the disabled button, so the handler itself has to compare 2
  // completed levels with the target of 10.
  Rows().at(0)->OnClick_Claim();
  EXPECT_FALSE(GameData::Instance().HasAchievementClaimed(1));
}

// Rounding first avoids times that do not exist: 59.6 becomes 60 and shows as 00:01:00, where
// splitting first could give 00:00:60. Likewise 3599.7 carries over into a full hour.
TEST(DailyBonusTime, TheTimeIsRoundedToSecondsBeforeItIsSplit) {
  const std::pair<double, const char*> cases[] = {
      {59.6, "00:01:00"}, {59.4, "00:00:59"}, {3599.2, "00:59:59"}, {3599.7, "01:00:00"},
      {0, "00:00:00"},    {61.4, "00:01:01"}, {7322, "02:02:02"}};
  for (auto [left, shown] : cases) EXPECT_EQ(UIDailyBonus::FormatLeft(left), shown) << left;
}

namespace {

// A world without the home screen, whose own bonus would count too.
class DailyBonus : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(CTblConfig::Instance().LoadAsync("Data/Config.csv", true)); }
  void TearDown() override { UIDailyBonus::clock = nullptr; }
  spire::testing::ScenarioHarness h;
};

}  // namespace

TEST_F(DailyBonus, TheOnlineBonusPaysAfterAnHourAndStartsTheNextOne) {
  double now = 2e9;
  // The bonus reads this variable by reference, so adding to it moves the wall clock. The stepped
  // seconds only give the display the chance to refresh.
  UIDailyBonus::clock = [&] { return now; };
  PlayerPrefs::DeleteKey(UIDailyBonus::kPrefKey);
  GameData& data = GameData::Instance();
  GameObject* o = h.world().CreateGameObject("Bonus");
  // Kept inactive until both labels are assigned, so the component does not start without them.
  o->SetActive(false);
  auto* bonus = o->AddComponent<UIDailyBonus>();
  auto* left = h.world().CreateGameObject("Left", o->transform())->AddComponent<Text>();
  auto* coins = h.world().CreateGameObject("Coins", o->transform())->AddComponent<Text>();
  bonus->m_LeftTime = left;
  bonus->m_CoinNum = coins;
  o->SetActive(true);
  h.Step();
  const int bonusCoins = CTblConfig::Instance().GetInt("RewardOnline");
  ASSERT_GT(bonusCoins, 0);
  EXPECT_EQ(coins->text, "+" + std::to_string(bonusCoins));
  EXPECT_EQ(left->text, "01:00:00");
  EXPECT_TRUE(PlayerPrefs::HasKey(UIDailyBonus::kPrefKey));  // the first start is stored
  const int start = data.coin;
  // 3600 - 3599 leaves one second, so nothing may be paid yet.
  now += 3599;
  h.StepSeconds(1.1f);
  EXPECT_EQ(data.coin, start);
  EXPECT_EQ(left->text, "00:00:01");
  // Now 3601 seconds have passed. The new hour counts from the moment of payment: the extra second
  // is not carried over, or the label would read 00:59:59.
  now += 2;
  h.StepSeconds(1.1f);
  EXPECT_EQ(data.coin, start + bonusCoins);
  EXPECT_EQ(left->text, "01:00:00");
  // Half of the second hour: the countdown goes on and nothing more is paid.
  now += 1800;
  h.StepSeconds(1.1f);
  EXPECT_EQ(left->text, "00:30:00");
  EXPECT_EQ(data.coin, start + bonusCoins);
}

TEST_F(DailyBonus, AfterALongAbsenceTheBonusPaysOnceAndAMissingRewardIsZero) {
  double now = 2e9;
  UIDailyBonus::clock = [&] { return now; };
  // The stored start lies 7200 seconds back, two full hours, yet only one bonus is due.
  PlayerPrefs::SetString(
      UIDailyBonus::kPrefKey,
      Application::FormatLocalTime(static_cast<std::int64_t>(now) - 7200, UIDailyBonus::kTimeFormat));
  const int start = GameData::Instance().coin;
  // No labels are assigned here, so the payment has to work without them.
  auto* bonus = h.world().CreateGameObject("Bonus")->AddComponent<UIDailyBonus>();
  h.Step();
  EXPECT_EQ(GameData::Instance().coin, start + bonus->m_timeBonus);
  // Leaves room for further refreshes, in which the second missed hour would be paid if the start
  // had moved on by only one hour.
  h.StepSeconds(2.1f);
  EXPECT_EQ(GameData::Instance().coin, start + bonus->m_timeBonus);
  // The stored start has jumped to the present, which is why the rest of the absence earns
  // nothing.
  EXPECT_EQ(PlayerPrefs::GetString(UIDailyBonus::kPrefKey),
            Application::FormatLocalTime(static_cast<std::int64_t>(now), UIDailyBonus::kTimeFormat));

  // No "RewardOnline" in the table: +0. A stored time that is no date starts a fresh hour.
  ASSERT_TRUE(CTblConfig::Instance().Load("Key,Value\nOther,1\n"));
  PlayerPrefs::SetString(UIDailyBonus::kPrefKey, "yesterday");
  GameObject* o = h.world().CreateGameObject("Bonus2");
  auto* label = h.world().CreateGameObject("Coins", o->transform())->AddComponent<Text>();
  // Switched off before the component is added, so its label is in place when it starts.
  o->SetActive(false);
  auto* second = o->AddComponent<UIDailyBonus>();
  second->m_CoinNum = label;
  o->SetActive(true);
  h.Step();
  EXPECT_EQ(label->text, "+0");
  // The unreadable time is replaced by the current one, so a full hour has to pass again and
  // nothing is paid for it.
  EXPECT_EQ(second->m_lastTime, now);
  // Puts the shipped configuration back, as the table is shared with later tests.
  CTblConfig::Instance().LoadAsync("Data/Config.csv", true);
}
