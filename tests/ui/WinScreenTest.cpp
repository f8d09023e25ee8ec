// The win screen after a won level: when the stars appear, how they pop, what it reports to
// the leaderboard, and where its buttons lead; and its layout beside the prize wheel.

#include "../services/FakeAdMediation.h"
#include "ScenarioHarness.h"

#include "data/GameData.h"
#include "engine/core/Preferences.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "platform/services/DesktopGameServices.h"
#include "platform/services/LocalLeaderboard.h"
#include "run/GameManager.h"
#include "services/ChannelSDK.h"
#include "services/Leaderboard.h"
#include "ui/ingame/UIGameWin.h"
#include "ui/meta/UIHome.h"
#include "ui/meta/UILuckySpin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace spire;
using spire::testing::ScenarioHarness;

namespace {

// Builds a real level in the "Game" scene, opens its win screen either directly with Show or
// through OnGameWin, and checks what the player sees and what is stored. The fixture installs fake
// ads and the desktop game services around each test, and Build must have finished before a test
// touches the manager or the screen. Star times are measured in game time from the opening. The
// layout test at the end stands outside the fixture, because it needs a new harness for each
// screen size.
class WinScreen : public ::testing::Test {
 protected:
  WinScreen() { GameServices::Install(std::make_unique<DesktopGameServices>()); }
  ~WinScreen() override { GameServices::Install(nullptr); }

  void Build(int level) {
    // The request comes before the load, so that the scene builds the level asked for.
    GameManager::RequestRun(EGameMode::Levels, level);
    ASSERT_TRUE(h.LoadScene("Game"));
    ASSERT_TRUE(h.StepUntil([&] { return gm() && gm()->myHeroNow && !gm()->IsBuilding(); }, 30));
  }
  GameManager* gm() { return GameManager::Find(); }

  // Shows the win screen for a run that kept `q` of its budget and returns the game times,
  // from the opening, at which each star appeared.
  std::vector<float> StarTimes(float q) {
    // The stars depend on the share of life left, so setting it here stands in for playing the
    // run.
    gm()->life = gm()->totalLife * q;
    UIGameWin* win = UIGameWin::Instance();
    EXPECT_NE(win, nullptr);
    const float opened = Time::CurrentTime();
    win->Show();
    std::vector<float> times;
    int shown = 0;
    // The condition doubles as a probe: it runs as frames pass, notes the time whenever the star
    // count has risen, and ends the wait after 1.2 s of game time. That is well past the last star
    // due at 0.7 s, so a surplus star would be noticed too.
    h.StepUntil(
        [&] {
          if (win->StarsShown() > shown) {
            shown = win->StarsShown();
            times.push_back(Time::CurrentTime() - opened);
          }
          return Time::CurrentTime() - opened > 1.2f;
        },
        3);
    return times;
  }

  // Declared before the harness, so the fake ads are in place when the world is made and are
  // removed after it is gone.
  InstalledFakeAds ads;
  ScenarioHarness h{540, 960};
};

}  // namespace

TEST_F(WinScreen, StarsAppearATenthOfASecondInAndThreeTenthsApart) {
  Build(2);
  struct Case {
    float q;
    std::vector<float> expected;
  };
  // A share of 40 / 60, about 0.67, earns three stars, 0.3 earns two and 0.1 earns one.
  const Case cases[] = {{40.0f / 60, {0.1f, 0.4f, 0.7f}}, {0.3f, {0.1f, 0.4f}}, {0.1f, {0.1f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.q);
    std::vector<float> times = StarTimes(c.q);
    ASSERT_EQ(times.size(), c.expected.size());
    // The tolerance is one and a half frames at 60 per second, 0.025 s, as a star can only be seen
    // on a frame.
    for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], c.expected[i], 1.5f / 60);
    // Closed without waiting, so that the next case opens the screen anew.
    UIGameWin::Instance()->HideImmediate();
  }
}

TEST_F(WinScreen, AStarPopsInUnscaledTimeAndLeavesABurstForThreeSeconds) {
  Build(2);
  gm()->life = gm()->totalLife;
  UIGameWin* win = UIGameWin::Instance();
  win->Show();
  ASSERT_TRUE(h.StepUntil([&] { return win->StarsShown() == 1; }, 1));
  Transform* star = win->m_Stars[0]->transform();
  EXPECT_LT(star->LocalScale().x, 0.5f) << "starts small";
  Time::SetTimeScale(0);  // a paused game: the waits stop, the pop does not
  float peak = 0;
  // The condition is false on purpose: the full 0.3 s runs while the largest scale is recorded.
  // The star overshoots to about 1.4 and has to rest at exactly 1 afterwards.
  h.StepUntil(
      [&] {
        peak = std::max(peak, star->LocalScale().x);
        return false;
      },
      0.3f);
  EXPECT_NEAR(peak, 1.4f, 0.05f);
  EXPECT_FLOAT_EQ(star->LocalScale().x, 1.0f);
  EXPECT_EQ(win->StarsShown(), 1) << "the next star waits in game time";
  EXPECT_EQ(star->ChildCount(), 1) << "the burst sits on the star";
  // Game time has to run again, or the two remaining stars would never come.
  Time::SetTimeScale(1);
  h.StepSeconds(3.2f);
  EXPECT_EQ(star->ChildCount(), 0) << "and is gone after 3 s";
  EXPECT_EQ(win->StarsShown(), 3);
}

TEST_F(WinScreen, TheBestHeightIsReportedTruncated) {
  Build(2);
  // The fraction is cut off towards zero, not rounded down: 123.9 gives 123 and -1.5 gives -1, not
  // -2. A height that is not a number counts as 0.
  const struct {
    float metres;
    std::int64_t score;
  } table[] = {{123.9f, 123}, {0.99f, 0}, {10.0f, 10}, {-1.5f, -1}, {NAN, 0}};
  for (const auto& row : table) EXPECT_EQ(Leaderboard::ScoreOfHeight(row.metres), row.score) << row.metres;

  // The same rule along the whole path: showing the screen sends the best height to the
  // leaderboard.
  GameData::Instance().maxHeight = 123.9f;
  UIGameWin::Instance()->Show();
  EXPECT_EQ(LocalLeaderboard::Best(kLeaderboardClimbHeight), 123);
}

TEST_F(WinScreen, NextBuildsTheFollowingLevelInPlaceAndTryAgainTheSame) {
  Build(7);
  gm()->OnGameWin(0);
  h.Step(2);
  // This pointer is used again after the rebuild: Next builds the new level in the same scene, so
  // the screen object stays.
  UIGameWin* win = UIGameWin::Instance();
  ASSERT_TRUE(win->gameObject()->ActiveSelf());
  win->OnClick_Next();
  EXPECT_EQ(GameData::Instance().levelSelected, 8);
  EXPECT_FALSE(UILuckySpin::Instance()->gameObject()->ActiveSelf());
  ASSERT_TRUE(h.StepUntil([&] { return gm()->myHeroNow && !gm()->IsBuilding(); }, 40));
  EXPECT_NEAR(gm()->totalHeight, 80, 0.5f) << "eight floors of 10";

  // The new level is won as well, since Try Again is pressed on the win screen; the selected level
  // must then stay at 8.
  gm()->OnGameWin(0);
  h.Step(2);
  win->OnClick_TryAgain();
  EXPECT_EQ(GameData::Instance().levelSelected, 8);
  ASSERT_TRUE(h.StepUntil([&] { return gm()->myHeroNow && !gm()->IsBuilding(); }, 40));
  EXPECT_NEAR(gm()->totalHeight, 80, 0.5f);
}

TEST_F(WinScreen, HomeShowsTheHomeScreenAndHidingSaves) {
  Build(2);
  gm()->OnGameWin(0);
  h.Step(2);
  // Changed in memory while the win screen is open, so the value read from the preferences below
  // shows that a save followed.
  GameData::Instance().HeroSelected = 2;
  UIGameWin::Instance()->OnClick_Home();
  h.StepSeconds(1.5f);
  EXPECT_FALSE(UIGameWin::Instance()->gameObject()->ActiveSelf());
  EXPECT_TRUE(UIHome::Instance()->gameObject()->ActiveSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("HeroSelected"), 2) << "saved on hide";
}

TEST_F(WinScreen, TheRemoveAdsButtonShowsOnlyWhileAdsAreOn) {
  Build(2);
  // Show is called twice without hiding in between, so the button has to be set on each opening,
  // not once.
  for (bool removed : {false, true}) {
    ads->adsRemoved = removed;
    UIGameWin::Instance()->Show();
    EXPECT_EQ(UIGameWin::Instance()->adRemoveButton->ActiveSelf(), !removed);
  }
}

// Both screens on at once: in landscape they sit side by side, in portrait one above the
// other; no button of either is under the other's panel.
TEST(WinScreenLayout, TheWheelNeverCoversTheWinScreensButtons) {
  InstalledFakeAds ads;
  for (auto [w, hgt] :
       {std::pair{1280, 720}, std::pair{540, 960}, std::pair{1920, 1080}, std::pair{1080, 2340}}) {
    SCOPED_TRACE(::testing::Message() << w << "x" << hgt);
    // A new harness per size, so the scene is laid out from the start for that screen.
    ScenarioHarness h{w, hgt};
    GameManager::RequestRun(EGameMode::Levels, 2);
    ASSERT_TRUE(h.LoadScene("Game"));
    ASSERT_TRUE(h.StepUntil([&] { return GameManager::Find() && !GameManager::Find()->IsBuilding(); }, 30));
    GameManager::Find()->OnGameWin(0);
    h.Step(3);
    auto screenRect = [](GameObject* o) {
      Vector3 c[4];
      // Corners 0 and 2 lie opposite each other, which is enough to get the position and the size.
      o->GetComponent<RectTransform>()->GetWorldCorners(c);
      return Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    };
    GameObject* wheelPanel = h.Find("Canvas/UILuckySpin/Panel");
    GameObject* winPanel = h.Find("Canvas/UIGameWin/Panel");
    ASSERT_TRUE(wheelPanel && winPanel);
    Rect wheel = screenRect(wheelPanel), win = screenRect(winPanel);
    // The comparisons are strict, so rectangles that merely share an edge do not overlap: one
    // ending at x = 10 and one starting there pass.
    auto overlaps = [](Rect a, Rect b) {
      return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    EXPECT_FALSE(overlaps(wheel, win));
    // The buttons are checked on their own, as one may reach beyond the edge of its panel.
    for (const char* b : {"NextButton", "TryAgainButton", "HomeButton"})
      EXPECT_FALSE(overlaps(wheel, screenRect(h.Find(std::string("Canvas/UIGameWin/Panel/") + b)))) << b;
  }
}
