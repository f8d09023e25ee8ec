// What a run asks of the ad layer and tells the analytics hook: no banner in the Game scene,
// the banner and an interstitial load at a win, the level's start and end reported once.

#include "FakeAdMediation.h"
#include "ScenarioHarness.h"

#include "data/GameData.h"
#include "engine/core/Log.h"
#include "run/GameManager.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace spire;

namespace {

class RunAds : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetLevel(LogLevel::Debug); }  // the hook reports in debug lines
  void TearDown() override { Log::SetLevel(before); }
  void Build(int level) {
    GameManager::RequestRun(EGameMode::Levels, level);
    ASSERT_TRUE(h.LoadScene("Game"));
    ASSERT_TRUE(h.StepUntil([&] { return gm() && gm()->myHeroNow && !gm()->IsBuilding(); }, 30));
  }
  GameManager* gm() { return GameManager::Find(); }
  int Calls(const std::string& call) {
    return static_cast<int>(std::count(ads->calls.begin(), ads->calls.end(), call));
  }

  LogLevel before = Log::Level();
  spire::testing::ScenarioHarness h;
  InstalledFakeAds ads;
  LogCapture log;
};

}  // namespace

TEST_F(RunAds, TheGameSceneHidesTheBannerAndAWinShowsItAndLoadsAnInterstitial) {
  Build(2);
  EXPECT_EQ(Calls("HideBanner"), 1);
  EXPECT_EQ(log.Count("analytics: level start 2"), 1);
  EXPECT_EQ(Calls("ShowBanner"), 0);

  gm()->OnGameWin(3);
  gm()->OnGameWin(3);  // the second is ignored
  EXPECT_EQ(Calls("ShowBanner"), 1);
  EXPECT_EQ(Calls("LoadInterstitial 2"), 1);
  EXPECT_EQ(Calls("LoadInterstitial 9"), 1);
  EXPECT_EQ(log.Count("analytics: level end 2"), 1);
}

TEST_F(RunAds, AGameOverReportsTheLevelEndOnceAndItsScreenShowsTheBannerOnce) {
  Build(3);
  gm()->OnGameOver(false, EGameOverReason::Ocean);
  gm()->OnGameOver(false, EGameOverReason::Falldown);
  EXPECT_EQ(log.Count("analytics: level end 3"), 1);
  EXPECT_EQ(Calls("ShowBanner"), 1);
}
