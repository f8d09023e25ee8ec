// The heads-up display of a run: the timer's texts, colours and tick, coin banking with its
// flying coins, the counter, the level caption, the height and pause.

#include "RunScreenFixture.h"

#include "data/CompositeFormat.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "run/MoveObject.h"
#include "run/PickUps.h"
#include "ui/ingame/UICountDown.h"
#include "ui/ingame/UIGamePause.h"
#include "ui/ingame/UIGamePlay.h"

using namespace spire;

namespace {

// Drives the in-run display with simulated time and compares its labels, colours, sounds and the
// stored coins with expected values. The timer's look is checked from a plain table, while the
// fixture tests build a run, change the run's fields or call the display's handlers, step time and
// then read the widgets. They share the run manager, the stored game data and the sound recorder,
// so the banking tests set the balance themselves before they collect anything. Steps between a
// pick-up and its check matter, because coins are banked and the timer repainted only as time
// passes.
struct TimerCase {
  float life;
  const char* text;
  const char* colour;  // "white", "yellow", "red"
  bool visible, tick;
};

// White must match exactly, while yellow and red are ranges, so their shades may be tuned without
// breaking the tests. The ranges cannot overlap: yellow needs green above 0.7, red needs it below
// 0.4. Anything else becomes "other", which matches no expected name and fails the comparison with
// a readable word.
const char* ColourName(Color c) {
  if (c == Color(1, 1, 1, 1)) return "white";
  if (c.r > 0.9f && c.g > 0.7f && c.b < 0.4f) return "yellow";
  if (c.r > 0.9f && c.g < 0.4f) return "red";
  return "other";
}

class Hud : public RunScreens {
 protected:
  UIGamePlay* hud() { return UIGamePlay::Instance(); }
  // Adds each comparison as 0 or 1. Only clones active in the hierarchy count, so a coin that has
  // been switched off after its flight no longer does.
  int FlyingCoins() {
    int n = 0;
    for (MoveObject* m : h.world().FindObjectsOfType<MoveObject>())
      n += m->gameObject()->Name() == "FlyCoin(Clone)" && m->gameObject()->ActiveInHierarchy();
    return n;
  }
};

}  // namespace

TEST(HudTimer, ShowsWholeMinutesAndSecondsInTheColourOfTheTimeLeft) {
  const TimerCase cases[] = {
      {125.7f, "02:05", "white", true, false}, {15.0f, "00:15", "white", true, false},
      {14.2f, "00:14", "yellow", true, false}, {5.0f, "00:05", "yellow", true, false},
      {4.9f, "00:04", "red", true, true},      {0.4f, "00:00", "red", true, true},
      {0.0f, "00:00", "red", false, false},    {3600.5f, "60:00", "white", true, false},
  };
  // The rows sit on both sides of each limit: 15.0 is still white and 14.2 yellow, 5.0 is still
  // yellow and silent, 4.9 is red and ticks. Seconds are cut, not rounded, so 125.7 gives 02:05,
  // and minutes run past 59, so 3600.5 gives 60:00. At 0.4 the text already reads 00:00 but stays
  // visible; only 0 hides it.
  for (const TimerCase& c : cases) {
    UIGamePlay::TimerLook look = UIGamePlay::LookOfTimer(c.life);
    EXPECT_EQ(look.text, c.text) << c.life;
    EXPECT_STREQ(ColourName(look.color), c.colour) << c.life;
    EXPECT_EQ(look.visible, c.visible) << c.life;
    EXPECT_EQ(look.tick, c.tick) << c.life;
  }
}

// The banking tests count the coins they hand out themselves: the tower's own coins (on
// whatever floors the level drew, where the hero may pick one up as he starts) are taken away.
void TakeAwayTheTowerCoins(spire::World& world) {
  for (CoinObject* coin : world.FindObjectsOfType<CoinObject>()) coin->gameObject()->SetActive(false);
}

TEST_F(Hud, TheTimerTicksEverySecondBelowFiveAndGoesWhenTheTimeIsUp) {
  BuildAndStart(3);
  gm()->life = 4.9f;  // the clock is not running yet (no swipe): the value stays
  recorder->Clear();
  hud()->Show();  // restarts the refresh now
  h.StepSeconds(2.5f);
  EXPECT_EQ(recorder->PlayCount("Audio/CountDown"), 3);  // at 0, 1 and 2 s
  EXPECT_EQ(hud()->timerText->text, "00:04");
  EXPECT_STREQ(ColourName(hud()->timerText->color), "red");
  EXPECT_EQ(hud()->timerImage->color, hud()->timerText->color);
  gm()->life = 0;
  // The refresh runs once a second from Show, so after 2.5 s the next one falls at 3 s, inside
  // this step. It must hide the timer without a fourth tick.
  h.StepSeconds(1);
  EXPECT_FALSE(hud()->timerText->gameObject()->ActiveSelf());
  EXPECT_FALSE(hud()->timerImage->gameObject()->ActiveSelf());
  EXPECT_EQ(recorder->PlayCount("Audio/CountDown"), 3);
}

TEST_F(Hud, PauseStopsTheBudgetTheTimerAndTheBankingAndResumeGoesOn) {
  BuildAndStart(3);
  TakeAwayTheTowerCoins(h.world());
  ASSERT_TRUE(h.StepUntil([&] { return !gm()->lockControll; }, 8));
  gm()->countDown = true;  // as the first swipe does
  data().coin = 10;
  // Twelve coins bank half a second after the pick-up, so the single frame before the pause leaves
  // them pending.
  hud()->OnCollectCoin(12, {});
  h.Step(1);
  Press("PauseButton");
  ASSERT_NE(Shown("UIGamePause"), nullptr);
  EXPECT_EQ(Time::TimeScale(), 0);
  const std::string shown = hud()->timerText->text;
  gm()->life = 4;  // would turn the timer red at its next refresh
  recorder->Clear();
  // Three seconds is longer than both the refresh interval and the banking delay, so either one
  // running on unscaled time would show up in the checks below.
  h.StepSeconds(3);
  EXPECT_EQ(gm()->life, 4) << "the budget stands still";
  EXPECT_EQ(hud()->timerText->text, shown) << "the refresh waits";
  EXPECT_EQ(recorder->PlayCount("Audio/CountDown"), 0);
  EXPECT_EQ(data().coin, 10) << "the banking waits too";
  EXPECT_NE(Shown("PauseButton"), nullptr);  // the display stays under the pause screen

  Press("Resume");
  EXPECT_EQ(Time::TimeScale(), 1);
  // Long enough for one timer refresh and for what was left of the half-second banking delay: 10 +
  // 12 = 22 coins.
  h.StepSeconds(1.2f);
  EXPECT_LT(gm()->life, 4);
  EXPECT_STREQ(ColourName(hud()->timerText->color), "red") << "refreshed within a second of the resume";
  EXPECT_EQ(data().coin, 22);
  h.StepSeconds(1);
  EXPECT_EQ(Shown("UIGamePause"), nullptr);
}

TEST_F(Hud, OneCoinBanksAfterATenthOfASecondAndTwelveFlyFiveAndBankAfterHalfASecond) {
  BuildAndStart(3);
  TakeAwayTheTowerCoins(h.world());
  data().coin = 1234;
  // Starting the game paints the stored balance, with thousands separators, into the coin label.
  hud()->OnStartGame(gm()->totalHeight);
  EXPECT_EQ(hud()->coinText->text, "1,234");

  hud()->OnCollectCoin(1, {});
  EXPECT_EQ(hud()->coinText->text, "1") << "the run's coins first";
  EXPECT_EQ(hud()->addCoinText->text, "+1");
  EXPECT_TRUE(hud()->addCoinText->gameObject()->ActiveSelf());
  // Three frames end before the tenth of a second is over: the coin is in the air, but the balance
  // has not moved.
  h.Step(3);
  EXPECT_EQ(data().coin, 1234);
  EXPECT_EQ(FlyingCoins(), 1);
  h.StepSeconds(0.1f);
  EXPECT_EQ(data().coin, 1235);
  EXPECT_EQ(hud()->coinText->text, "1,235") << "then the stored balance";
  h.StepSeconds(0.7f);
  EXPECT_EQ(FlyingCoins(), 0);

  hud()->OnCollectCoin(12, {});
  // The label counts everything collected in this run, 1 + 12 = 13, until the banking puts the
  // stored balance back.
  EXPECT_EQ(hud()->coinText->text, "13");
  // The delay is a tenth of a second for each flying coin, and at most five fly. Twelve coins
  // therefore bank at 0.5 s; at 0.45 s all five are up and nothing is stored yet.
  h.StepSeconds(0.45f);
  EXPECT_EQ(FlyingCoins(), 5);
  EXPECT_EQ(data().coin, 1235);
  h.StepSeconds(0.1f);
  EXPECT_EQ(data().coin, 1247);
  EXPECT_EQ(FlyingCoins(), 5) << "never more than five per pick-up";
  h.StepSeconds(1.5f);
  EXPECT_EQ(FlyingCoins(), 0) << "they flew and went";
  EXPECT_FALSE(hud()->addCoinText->gameObject()->ActiveSelf()) << "the popup went too";
}

TEST_F(Hud, CoinsStillInTheAirWhenTheRunEndsAreBankedOnce) {
  BuildAndStart(3);
  data().coin = 0;
  hud()->OnCollectCoin(12, {});
  hud()->OnCollectCoin(3, {});
  // Both pick-ups are still pending here: three coins would bank at 0.3 s and twelve at 0.5 s.
  h.StepSeconds(0.15f);
  gm()->OnGameOver(false, EGameOverReason::Ocean);  // hides the display
  // Runs well past both due times, so a pick-up paid once at the end of the run and again by its
  // own delay would push the balance above 12 + 3 = 15.
  h.StepSeconds(2);
  EXPECT_FALSE(hud()->gameObject()->ActiveSelf());
  EXPECT_EQ(data().coin, 15);
}

TEST_F(Hud, QuickPickUpsBankSideBySideEachItsOwnAmount) {
  BuildAndStart(3);
  TakeAwayTheTowerCoins(h.world());
  data().coin = 0;
  hud()->OnCollectCoin(2, {});  // banks at 0.2 s
  h.StepSeconds(0.05f);
  hud()->OnCollectCoin(7, {});  // banks at 0.55 s
  EXPECT_EQ(hud()->coinText->text, "9");
  // Now at 0.25 s, between the two due times, so only the first amount may be stored.
  h.StepSeconds(0.2f);
  EXPECT_EQ(data().coin, 2);
  // Now at 0.6 s, past the second due time. Had the second pick-up restarted or replaced the first
  // one's delay, the balance would not have gone through 2 on its way to 9.
  h.StepSeconds(0.35f);
  EXPECT_EQ(data().coin, 9);
}

TEST_F(Hud, ExtraTimeShowsItsPopupAndAFlyingClock) {
  BuildAndStart(3);
  hud()->OnCollectLife(20, {300, 900});
  EXPECT_EQ(hud()->addLifeText->text, "+20");
  EXPECT_TRUE(hud()->addLifeText->gameObject()->ActiveSelf());
  // Checking isMove limits the count to clocks that have really been sent off. One clock flies for
  // the whole amount of 20, not one for each unit.
  int clocks = 0;
  for (MoveObject* m : h.world().FindObjectsOfType<MoveObject>())
    clocks += m->gameObject()->Name() == "FlyLife(Clone)" && m->isMove;
  EXPECT_EQ(clocks, 1);
}

TEST_F(Hud, TheLevelCaptionShowsInTheLevelsModeOnly) {
  BuildAndStart(5);
  ASSERT_TRUE(hud()->levelText->gameObject()->ActiveSelf());
  EXPECT_EQ(hud()->levelText->text, "Level 5");
  data().gameMode = EGameMode::Infinite;
  // The caption is decided when the display is shown, so the changed mode is followed by another
  // Show.
  hud()->Show();
  EXPECT_FALSE(hud()->levelText->gameObject()->ActiveSelf());
}

TEST_F(Hud, HeightsShowTheTowerAndTheHeroInMetresAndTheBarTheirShare) {
  BuildAndStart(5);
  const float total = gm()->GetTotalHeight();
  ASSERT_GT(total, 0);
  EXPECT_EQ(hud()->totalHeightText->text, Brenvik::Core::FormatValue(total, "") + "M");
  // The extra 0.04 gives the height a second decimal, so the one-decimal format has something to
  // round.
  gm()->myHeroNow->transform()->SetPosition({0, total / 4 + 0.04f, -4.8f});
  h.Step(1);
  // Read back after the frame rather than computed from the position set above, since the frame
  // may have moved the hero. The label and the bar have to agree with the manager's own figure.
  const float hero = gm()->GetCurrentHeight();
  EXPECT_EQ(hud()->currentHeightText->text, Brenvik::Core::FormatValue(hero, "F1") + "M");
  EXPECT_NEAR(hud()->heightSilder->Value(), hero / total, 1e-4f);
}

TEST_F(Hud, TheCountDownCountsToGoAndGoes) {
  Build(2);
  UICountDown* c = UICountDown::Instance();
  ASSERT_NE(c, nullptr);
  c->Show();
  EXPECT_EQ(c->countDownText->text, "3");
  // The extra 0.05 s carries over, so the later checks fall at 2.05 and 3.05 s, just after a
  // number changes and not on the change itself.
  h.StepSeconds(1.05f);
  EXPECT_EQ(c->countDownText->text, "2");
  h.StepSeconds(1);
  EXPECT_EQ(c->countDownText->text, "1");
  h.StepSeconds(1);
  EXPECT_EQ(c->countDownText->text, "GO!");
  h.StepSeconds(1.2f);
  EXPECT_FALSE(c->gameObject()->ActiveSelf());
}

TEST_F(Hud, ThePauseKeyOpensThePauseScreenAndResumesFromIt) {
  BuildAndStart(3);
  ASSERT_TRUE(h.StepUntil([&] { return !gm()->lockControll; }, 8));
  h.PressKey(KeyCode::P);
  EXPECT_EQ(Time::TimeScale(), 0);
  EXPECT_NE(Shown("UIGamePause"), nullptr) << "a paused run shows why it stopped";
  // Time scale is 0 during this half second, so the second key press also shows that keys are
  // still read while the run stands still.
  h.StepSeconds(0.5f);
  h.PressKey(KeyCode::P);
  EXPECT_EQ(Time::TimeScale(), 1);
  h.StepSeconds(1);
  EXPECT_EQ(Shown("UIGamePause"), nullptr);
}
