// The game-over screen: its title, the revive for coins and its price, the video offer by
// reason and readiness with its countdown, the video revive only while the screen listens, a
// touch from before the screen opened, and the ways out.

#include "FakeAdMediation.h"
#include "RunScreenFixture.h"

#include <algorithm>

#include "data/CompositeFormat.h"
#include "engine/core/Preferences.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "ui/framework/Toast.h"
#include "ui/framework/UIMessage.h"
#include "ui/ingame/UIGameOver.h"

using namespace spire;
using Brenvik::Core::UIMessage;

namespace {

// Lose ends a run and opens the screen; the tests then press its buttons by name and read the
// outcome from the run, the saved data and the fake ads. The fake records calls as text and
// finishes a video only when a test calls Complete, so a test can act between a video's start and
// its reward.
class GameOver : public RunScreens {
 protected:
  UIGameOver* screen() { return UIGameOver::Instance(); }
  // A run of `level` that ended for `reason`, with the rewarded video ready or not.
  void Lose(int level, EGameOverReason reason, bool videoReady = false) {
    // Readiness is set before the run ends, since the screen decides on its offer as it opens.
    // Passing false leaves the list as it was and does not empty it.
    if (videoReady) ads->rewardedReady = {2};
    BuildAndStart(level);
    gm()->OnGameOver(false, reason);
    h.Step(1);
  }
  std::string AdButtonLabel() {
    return screen()->tryAgainByAdsButton->GetComponentInChildren<Text>(true)->text;
  }
  // An offer means the button and its tip together; one without the other counts as none.
  bool AdOffered() {
    return screen()->tryAgainByAdsButton->ActiveSelf() && screen()->tipText->gameObject()->ActiveSelf();
  }
  // Matches the whole recorded text, so the number after the call's name must agree too.
  int Calls(const std::string& call) {
    return static_cast<int>(std::count(ads->calls.begin(), ads->calls.end(), call));
  }
  // Searches the world anew on each call, so a closed dialog comes back as null.
  UIMessage* Dialog() {
    auto dialogs = h.world().FindObjectsOfType<UIMessage>();
    return dialogs.empty() ? nullptr : dialogs.front();
  }

  // As a member of the derived class it is constructed after the RunScreens base and destroyed
  // before it.
  InstalledFakeAds ads;
};

}  // namespace

// The price is 20 * (level - 1): level 1 costs 0, level 2 costs 20 and level 10 costs 180.
TEST(GameOverPrice, TwentyCoinsPerLevelAfterTheFirst) {
  EXPECT_EQ(UIGameOver::RevivePrice(1), 0);
  EXPECT_EQ(UIGameOver::RevivePrice(2), 20);
  EXPECT_EQ(UIGameOver::RevivePrice(10), 180);
}

TEST_F(GameOver, TheTitleNamesTheReasonAndThePanelTheHeight) {
  Lose(3, EGameOverReason::Ocean);
  ASSERT_NE(Shown("UIGameOver"), nullptr);
  EXPECT_EQ(screen()->titleText->text, "Swept away by the sea!");
  EXPECT_EQ(screen()->heightText->text, Brenvik::Core::FormatValue(gm()->GetCurrentHeight(), "F1") + "M");
  EXPECT_EQ(screen()->revivePriceText->text, "40");
  EXPECT_EQ(recorder->PlayCount("Audio/Loss"), 1);
  EXPECT_EQ(Calls("ShowBanner"), 1);
  // The interstitial is loaded when the screen opens, ahead of the Try again that may show it.
  EXPECT_EQ(Calls("LoadInterstitial 2"), 1);
}

// The comparison is strict. Level 5 costs 80, so 80 coins are refused and 81 leave 1. Level 1
// costs nothing, yet 0 coins are refused while 1 coin revives and is kept.
TEST_F(GameOver, ARevideForCoinsNeedsMoreCoinsThanThePrice) {
  struct Case {
    int level, coins;
    bool revived;
    int left;
  };
  const Case cases[] = {{1, 0, false, 0}, {1, 1, true, 1}, {5, 80, false, 80}, {5, 81, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << ", " << c.coins << " coins");
    // A new run for each case, so reviveAmount counts this case alone.
    Lose(c.level, EGameOverReason::Falldown);
    data().coin = c.coins;
    Press("ReviveByCoin");
    EXPECT_EQ(!gm()->gameOver, c.revived);
    EXPECT_EQ(gm()->reviveAmount, c.revived ? 1 : 0);
    EXPECT_EQ(data().coin, c.left);
    UIMessage* dialog = Dialog();
    EXPECT_EQ(dialog != nullptr, !c.revived) << "the dialog explains a refusal";
    if (dialog) {
      EXPECT_EQ(dialog->titleText->text, "Not enough coins");
      EXPECT_TRUE(dialog->btnConfirm->ActiveSelf());
      EXPECT_TRUE(dialog->btnCancel->ActiveSelf());
      EXPECT_FALSE(dialog->btnOk->ActiveSelf());
      dialog->OnClick_BtnCancel();  // closes it, the run stays over
      // The dialog is gone after a frame; one left over would be found by the next case's
      // Dialog().
      h.Step(1);
      EXPECT_EQ(Dialog(), nullptr);
      EXPECT_TRUE(gm()->gameOver);
    } else {
      // Gives the screen time to finish hiding before the play screen is looked for.
      h.StepSeconds(1.2f);
      EXPECT_EQ(Shown("UIGameOver"), nullptr);
      EXPECT_NE(Shown("UIGamePlay"), nullptr);
    }
  }
}

TEST_F(GameOver, TheVideoIsOfferedAfterAFallOrWhenTheTimeRanOutWhileOneIsReady) {
  struct Case {
    EGameOverReason reason;
    bool ready;
    const char* tip;  // null: no offer
  };
  const Case cases[] = {
      {EGameOverReason::Overtime, true, "Watch a video for 30 more seconds"},
      {EGameOverReason::Falldown, true, "Watch a video to revive"},
      {EGameOverReason::Ocean, true, nullptr},
      {EGameOverReason::Exhausted, true, nullptr},
      {EGameOverReason::Overtime, false, nullptr},
      {EGameOverReason::Falldown, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << ToString(c.reason) << (c.ready ? " ready" : " not ready"));
    // Lose does not clear the list, so readiness from an earlier case would carry over.
    ads->rewardedReady.clear();
    Lose(2, c.reason, c.ready);
    // Readiness is stored whatever the reason, also for Ocean, where no video is offered.
    EXPECT_EQ(data().isAdReady, c.ready);
    EXPECT_EQ(AdOffered(), c.tip != nullptr);
    if (c.tip) {
      EXPECT_EQ(screen()->tipText->text, c.tip);
    }
  }
}

// The label is 9 less the whole seconds passed: 8 after 1 s, 1 after 8.5 s, 0 after 9.5 s. The
// offer lasts through the zero and is gone by 10.5 s.
TEST_F(GameOver, TheVideoButtonCountsNineToZeroAndGoesAfterTenSeconds) {
  Lose(2, EGameOverReason::Falldown, true);
  ASSERT_TRUE(AdOffered());
  EXPECT_EQ(AdButtonLabel(), "Watch a video (9)");
  h.StepSeconds(1);
  EXPECT_EQ(AdButtonLabel(), "Watch a video (8)");
  // The half second moves the later readings away from the moments when the label changes.
  h.StepSeconds(7.5f);
  EXPECT_EQ(AdButtonLabel(), "Watch a video (1)");
  h.StepSeconds(1);
  EXPECT_EQ(AdButtonLabel(), "Watch a video (0)");
  EXPECT_TRUE(AdOffered());
  h.StepSeconds(1);
  EXPECT_FALSE(AdOffered());
}

TEST_F(GameOver, AWatchedVideoRevivesOnlyWhileTheScreenIsEnabled) {
  Lose(2, EGameOverReason::Falldown, true);
  Press("TryAgainByAds");
  EXPECT_EQ(Calls("ShowRewarded 2"), 1);
  ads->Complete(2);
  EXPECT_FALSE(gm()->gameOver);
  EXPECT_EQ(gm()->reviveAmount, 1);
  EXPECT_EQ(data().watchAds, 1);
  h.StepSeconds(1.2f);
  EXPECT_EQ(Shown("UIGameOver"), nullptr);

  // A second loss: the video opens, but the screen goes before the video ends.
  gm()->OnGameOver(false, EGameOverReason::Falldown);
  h.Step(1);
  Press("TryAgainByAds");
  // The screen is disabled between the video's start and its reward, so the reward finds nobody
  // listening. The run was not rebuilt, which is why both counters below stay at 1.
  screen()->HideImmediate();
  ads->Complete(2);
  EXPECT_TRUE(gm()->gameOver);
  EXPECT_EQ(gm()->reviveAmount, 1);
  EXPECT_EQ(data().watchAds, 1);
}

TEST_F(GameOver, NoVideoReadyShowsTheToastAndRevivesNothing) {
  Lose(2, EGameOverReason::Falldown, true);
  // The button is still on the screen, so the press has to check readiness again.
  ads->rewardedReady.clear();  // gone since the screen opened
  Press("TryAgainByAds");
  EXPECT_EQ(Calls("ShowRewarded 2") + Calls("ShowRewarded 9"), 0);
  EXPECT_TRUE(gm()->gameOver);
  EXPECT_TRUE(Brenvik::Core::Toast::Instance()->isShowing);
}

TEST_F(GameOver, TheDialogForMissingCoinsStartsTheVideoOnConfirm) {
  Lose(4, EGameOverReason::Falldown, true);
  // Level 4 costs 60, so the press brings up the refusal dialog, whose confirm leads to the same
  // video as the video button.
  data().coin = 0;
  Press("ReviveByCoin");
  ASSERT_NE(Dialog(), nullptr);
  Dialog()->OnClick_BtnConfirm();
  EXPECT_EQ(Calls("ShowRewarded 2"), 1);
  ads->Complete(2);
  EXPECT_FALSE(gm()->gameOver);
}

TEST_F(GameOver, ATouchThatBeganBeforeTheScreenOpenedPressesNothing) {
  Lose(2, EGameOverReason::Ocean);
  // The position is taken while the screen is up, because the finger must later be lifted there
  // after a press that began elsewhere.
  const Vector2 tryAgain = CentreOf(Shown("TryAgain"));
  // Again, but with the finger already down when the run ends, and lifted over Try again.
  gm()->ReviveGame();
  h.StepSeconds(1.2f);
  // Try again brings a new run with a new id, so an unchanged id means the lifted finger pressed
  // nothing.
  const ObjectId run = gm()->Id();
  h.PointerDown({100, 100});
  h.Step(2);
  gm()->OnGameOver(false, EGameOverReason::Ocean);
  h.Step(1);
  h.PointerMove(tryAgain);
  h.Step(1);
  h.PointerUp(tryAgain);
  h.Step(3);
  ASSERT_NE(gm(), nullptr);
  EXPECT_EQ(gm()->Id(), run) << "the lifted finger pressed Try again";
  EXPECT_NE(Shown("UIGameOver"), nullptr);
  Press("TryAgain");  // a new touch does
  // gm() can be null while the scene reloads, so it is tested before its id is read.
  ASSERT_TRUE(h.StepUntil([&] { return gm() && gm()->Id() != run; }, 3));
}

TEST_F(GameOver, TryAgainReloadsTheSceneForTheSameLevelAndShowsAnInterstitial) {
  ads->interstitialReady = {2};
  Lose(4, EGameOverReason::Overtime);
  const ObjectId run = gm()->Id();
  Press("TryAgain");
  EXPECT_EQ(Calls("ShowInterstitial 2"), 1);
  // A new id alone is too early: the hero must exist and the building be finished before the level
  // is checked.
  ASSERT_TRUE(
      h.StepUntil([&] { return gm() && gm()->Id() != run && gm()->myHeroNow && !gm()->IsBuilding(); }, 30));
  EXPECT_EQ(data().levelSelected, 4);
  EXPECT_EQ(h.world().Scenes().ActiveSceneName(), "Game");
}

TEST_F(GameOver, HomeLeavesForTheHomeScene) {
  Lose(2, EGameOverReason::Ocean);
  Press("Home");
  ASSERT_TRUE(h.StepUntil([&] { return h.world().Scenes().ActiveSceneName() == "Home"; }, 5));
}

TEST_F(GameOver, TheRemoveAdsButtonShowsOnlyWhileAdsAreShown) {
  Lose(2, EGameOverReason::Ocean);
  EXPECT_TRUE(screen()->adRemoveButton->ActiveSelf());
  ads->adsRemoved = true;
  gm()->ReviveGame();
  gm()->OnGameOver(false, EGameOverReason::Ocean);
  // Read without a step in between, so the button must be settled as the screen opens and not a
  // frame later.
  EXPECT_FALSE(screen()->adRemoveButton->ActiveSelf());
}

TEST_F(GameOver, LeavingTheScreenSavesTheProgress) {
  Lose(2, EGameOverReason::Ocean);
  int saved = 0;
  // One key stands for the whole save: a count of 1 means the progress was written exactly once.
  PlayerPrefs::SetWriteObserver([&](const std::string& key) { saved += key == "HeroSelected"; });
  h.Step(5);
  EXPECT_EQ(saved, 0) << "nothing is saved while the screen stays";
  screen()->HideImmediate();
  // The observer holds a reference to the local counter, so it must be removed before the test
  // returns.
  PlayerPrefs::SetWriteObserver(nullptr);
  EXPECT_EQ(saved, 1);
}
