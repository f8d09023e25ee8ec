// How long a headless run of the game scene lasts without a time or frame limit: until the run
// ends, or a safety cap derived from its budget.

#include "ScenarioHarness.h"

#include "app/Autoplay.h"
#include "app/HeadlessHost.h"
#include "app/RunResult.h"
#include "run/GameManager.h"

#include <gtest/gtest.h>

using namespace spire;

TEST(HeadlessRun, WithoutLimitsARunLastsUntilItEndsOrItsCap) {
  {
    // Nobody presses Start: the clock never runs, so the cap ends it, well after the old default
    // of 300 s would have for a long level, and it says so.
    spire::testing::ScenarioHarness h;
    GameManager::RequestRun(EGameMode::Levels, 30);  // a budget of 310 s
    ASSERT_TRUE(h.LoadScene("Game"));
    HeadlessLimits limits;
    limits.runMarginSeconds = 5;
    HeadlessEnd end = RunHeadless(h.world(), limits);
    EXPECT_NE(end.endedBy.find("safety cap"), std::string::npos) << end.endedBy;
    EXPECT_GT(end.frames * kHeadlessFrameSeconds, 310.0f);
    EXPECT_LT(end.frames * kHeadlessFrameSeconds, 330.0f);
    EXPECT_NE(ResultLine(h.world()).find("result: running level=30"), std::string::npos);
  }
  {
    spire::testing::ScenarioHarness h;
    GameManager::RequestRun(EGameMode::Levels, 3);
    ASSERT_TRUE(h.LoadScene("Game"));
    Autoplay::Install(h.world());
    HeadlessEnd end = RunHeadless(h.world(), {});
    EXPECT_EQ(end.endedBy, "the end of the run");
    EXPECT_TRUE(RunFinished(h.world()));
  }
}
