// The scene controllers: the splash's texts and its way to the home scene, the home scene's
// start (prompt and home screen), the game scene's login listening and back key, the version.

#include "ScenarioHarness.h"

#include "data/CTblString.h"
#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "platform/Application.h"
#include "platform/services/GameServices.h"
#include "platform/services/MobileServices.h"
#include "scenes/SceneGame.h"
#include "scenes/Version.h"
#include "ui/meta/UIHome.h"
#include "ui/meta/UITutorialHome.h"

#include <gtest/gtest.h>

#include <optional>

using namespace spire;
using Brenvik::Core::CTblString;
using spire::testing::ScenarioHarness;

// Loads real scenes into a 540 by 960 harness, advances them by frames or seconds, and reads back
// what their controllers did: which objects are active, what was logged, and whether a quit was
// requested. Each scenario builds its own harness, so scene objects do not pass from one to the
// next. The language, the mobile services, the platform and the quit request are reached
// statically instead. For that reason the tests set them before the step that depends on them and
// put the language and platform back at the end.
TEST(Splash, TheWarningTextShowsForSimplifiedChineseOnly) {
  struct Case {
    const char* language;
    bool warning;
    float homeAfter;  // seconds
  };
  // The language alone decides the wait: English reaches Home about 3 seconds after the start,
  // Simplified Chinese about 6, because the warning text follows the company text.
  for (const Case& c : {Case{"English", false, 3}, Case{"ChineseSimplified", true, 6}}) {
    SCOPED_TRACE(c.language);
    ScenarioHarness h(540, 960);
    ASSERT_TRUE(CTblString::Instance().SetLanguage(c.language));
    // Without this reset, services initialised by the previous round would make the check after
    // one second fail.
    MobileServices::ResetForTesting();
    ASSERT_TRUE(h.LoadScene("Splash"));
    // Raw pointers: read only while the splash is the active scene.
    GameObject* company = h.Find("Canvas/CompanyText");
    GameObject* warning = h.Find("Canvas/WarningText");
    ASSERT_TRUE(company && warning);
    h.StepSeconds(1);
    EXPECT_TRUE(company->ActiveSelf());
    EXPECT_FALSE(warning->ActiveSelf());
    EXPECT_FALSE(MobileServices::IsInitialized()) << "after the company text";
    bool warned = false;
    std::string warningShown;
    std::optional<float> homeAt;
    // Home is tested first because the two raw pointers belong to the splash and must not be read
    // once another scene is active. If Home is not reached within the limit of 10, homeAt stays
    // empty and the assertion below stops the test.
    h.StepUntil(
        [&] {
          if (h.world().Scenes().ActiveSceneName() == "Home") {
            homeAt = Time::CurrentTime();
            return true;
          }
          if (warning->ActiveSelf() && !company->ActiveSelf()) {
            warned = true;
            warningShown = warning->GetComponent<Text>()->text;
          }
          return false;
        },
        10);
    EXPECT_TRUE(MobileServices::IsInitialized());
    EXPECT_EQ(warned, c.warning);
    ASSERT_TRUE(homeAt);
    EXPECT_NEAR(*homeAt, c.homeAfter, 0.1f);
    // In English warningShown is never assigned, so it is compared with an empty string.
    EXPECT_EQ(warningShown, c.warning ? CTblString::Instance().GetValue("Splash_Warning") : "");
  }
  CTblString::Instance().SetLanguage("English");
}

TEST(HomeScene, AFirstStartShowsThePromptOverTheHomeScreenAndAReturningPlayerOnlyTheHome) {
  for (bool firstStart : {true, false}) {
    SCOPED_TRACE(firstStart ? "first start" : "returning");
    ScenarioHarness h(540, 960);
    // Written after the harness is built and before Home loads, so the scene finds the value at
    // its start. The first-start round leaves the key unset.
    if (!firstStart) PlayerPrefs::SetInt("tutorialCompleted", 1);
    ASSERT_TRUE(h.LoadScene("Home"));
    h.Step();
    UIHome* home = UIHome::Instance();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->gameObject()->ActiveSelf());
    UITutorialHome* prompt = UITutorialHome::Instance();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->gameObject()->ActiveSelf(), firstStart);
    if (firstStart) {
      EXPECT_GT(prompt->transform()->GetSiblingIndex(), home->transform()->GetSiblingIndex())
          << "drawn over the home screen";
      EXPECT_EQ(prompt->step, 1) << "showing its first step";
    }
  }
}

TEST(GameScene, LoginEventsAreLoggedWhileEnabledAndTheBackKeyQuitsOnAndroidOnly) {
  ScenarioHarness h(540, 960);
  ASSERT_TRUE(h.LoadScene("Game_Tutorial"));
  h.Step();
  GameServices* games = MobileServices::Games();
  ASSERT_NE(games, nullptr) << "the game scene initialises the runtime";
  SceneGame* scene = h.world().FindObjectOfType<SceneGame>();
  ASSERT_NE(scene, nullptr);
  {
    LogCapture log;
    games->userLoginSucceeded.Raise();
    games->userLoginFailed.Raise();
    EXPECT_TRUE(log.Contains("User logged in successfully."));
    EXPECT_TRUE(log.Contains("You don't have any score reported to leaderboard Leadboard_ClimbHeight"));
    EXPECT_TRUE(log.Contains("User login failed."));
    // The same event now takes the other path: the first raise found no score and said so, while
    // the next one finds 123 and logs it.
    games->ReportScore(123, "Leadboard_ClimbHeight");
    games->userLoginSucceeded.Raise();
    EXPECT_TRUE(log.Contains("Your score is: 123"));
  }
  {
    scene->SetEnabled(false);
    LogCapture log;
    games->userLoginSucceeded.Raise();
    EXPECT_FALSE(log.Contains("User logged in")) << "not listening while disabled";
    // Enabled again so that the back key checks below run on an active controller.
    scene->SetEnabled(true);
  }
  for (RuntimePlatform platform : {RuntimePlatform::Desktop, RuntimePlatform::Android}) {
    // Cleared in each round, so a request seen afterwards can only come from this key press.
    Application::ClearQuitRequest();
    Application::SetPlatformForTesting(platform);
    h.PressKey(KeyCode::Escape);
    EXPECT_EQ(Application::QuitRequested(), platform == RuntimePlatform::Android);
  }
  Application::SetPlatformForTesting(RuntimePlatform::Desktop);
  Application::ClearQuitRequest();
}

TEST(VersionLabel, ShowsTheApplicationVersionAndTheChannel) {
  // With an application version of 1.2, for example, the text would be "V.1.2 - 3".
  EXPECT_EQ(Brenvik::Version::Text(), "V." + Application::Version() + " - 3");
  ScenarioHarness h(540, 960);
  ASSERT_TRUE(h.LoadScene("Splash"));
  EXPECT_EQ(h.Find("Canvas/Version")->GetComponent<Text>()->text, Brenvik::Version::Text());
}
