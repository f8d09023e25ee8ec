// The home screen and its tutorial prompt in the home scene: the level label, the two run
// buttons, the remove-ads button, the buttons of screens still to come, the prompt's steps and
// the quit dialog.

#include "../services/FakeAdMediation.h"
#include "ScenarioHarness.h"

#include "data/CTblString.h"
#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "platform/Application.h"
#include "run/Hero.h"
#include "scenes/SceneLoading.h"
#include "scenes/UILoading.h"
#include "services/UIAdRemove.h"
#include "ui/meta/UIHome.h"
#include "ui/meta/UILuckySpin.h"
#include "ui/meta/UIQuitGame.h"
#include "ui/meta/UIShop.h"
#include "ui/meta/UITutorialHome.h"

#include <gtest/gtest.h>

using namespace spire;
using Brenvik::Core::CTblString;
using spire::testing::ScenarioHarness;

namespace {

// Open loads the home scene and the tests call the screen's button handlers directly. A handler
// that leaves the scene creates a loading object, and Requested reads the target from it, so most
// scene changes are checked as requests without waiting for the load.
class Home : public ::testing::Test {
 protected:
  // AdMediation takes ownership of the fake; the raw pointer kept here stays good until the next
  // Install. The harness is a member, so it already exists when this body runs.
  Home() {
    auto fake = std::make_unique<FakeAdMediation>();
    ads = fake.get();
    AdMediation::Install(std::move(fake));
  }
  // Runs before the members are destroyed, so the fake is taken out while the harness is still
  // alive.
  ~Home() override { AdMediation::Install(nullptr); }

  UIHome* Open(bool tutorialCompleted = true) {
    // Written before the scene loads, so that the tutorial prompt stays away. With false the
    // preference is left alone and the prompt opens.
    if (tutorialCompleted) PlayerPrefs::SetInt("tutorialCompleted", 1);
    EXPECT_TRUE(h.LoadScene("Home"));
    h.Step();
    return UIHome::Instance();
  }
  // The scene change a button asked for, if any.
  std::string Requested() {
    // The loading object exists once a scene change was asked for, so finding none means that the
    // scene stays.
    UILoading* l = h.world().FindObjectOfType<UILoading>();
    return l ? l->nextScene : std::string("(none)");
  }

  FakeAdMediation* ads = nullptr;
  ScenarioHarness h{540, 960};
};

}  // namespace

TEST_F(Home, TheLevelLabelIsHiddenUntilALevelIsCompletedAndNamesTheNextLevel) {
  UIHome* home = Open();
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(home->levelText);
  for (int completed : {0, 1, 7}) {
    SCOPED_TRACE(completed);
    GameData::Instance().levelCompeleted = completed;
    // The label is worked out on show, so the changed count needs a new Show to be seen.
    home->Show();
    EXPECT_EQ(home->levelText->gameObject()->ActiveSelf(), completed > 0);
    if (completed > 0) {
      // The label names the level to play next: 7 completed gives 8.
      EXPECT_EQ(home->levelText->text, CTblString::Instance().GetValue("MyLevels", completed + 1));
    }
  }
}

TEST_F(Home, TheCoinsAndTicketsAreRefreshedTwiceASecondAndRollUpToANewBalance) {
  UIHome* home = Open();
  EXPECT_EQ(home->coinText->text, "0") << "the first showing is shown at once";
  GameData::Instance().coin = 1234;
  GameData::Instance().ticket = 56;
  // Long enough for a half-second refresh to notice the new balance, but too short for the roll to
  // reach it. The 1.5 s below let it finish.
  h.StepSeconds(0.8f);
  EXPECT_NE(home->coinText->text, "1234") << "a changed balance rolls up to its new value";
  h.StepSeconds(1.5f);
  EXPECT_EQ(home->coinText->text, "1234") << "plain decimal, no grouping";
  EXPECT_EQ(home->ticketText->text, "56");
}

TEST_F(Home, TheLevelsButtonStartsTheLevelAfterTheLastCompletedOne) {
  UIHome* home = Open();
  GameData& data = GameData::Instance();
  // The start must overwrite both the earlier choice and the mode: 3 completed gives level 4, not
  // the selected 9.
  data.levelCompeleted = 3;
  data.levelSelected = 9;  // chosen before, e.g. on the level page
  data.gameMode = EGameMode::Infinite;
  home->OnClick_StartGame_Levels();
  EXPECT_EQ(data.levelSelected, 4);
  EXPECT_EQ(data.gameMode, EGameMode::Levels);
  EXPECT_EQ(Requested(), "Game");
  // The target is handed over twice, on the loading object and in this static, and both must
  // agree.
  EXPECT_EQ(SceneLoading::nextScene, "Game");
}

TEST_F(Home, TheEndlessModeIsRefusedAtNineCompletedLevelsAndStartedAtTen) {
  for (int completed : {9, 10}) {
    SCOPED_TRACE(completed);
    // Each case gets its own world, so a loading object from one case cannot be found in another.
    ScenarioHarness fresh(540, 960);
    PlayerPrefs::SetInt("tutorialCompleted", 1);
    ASSERT_TRUE(fresh.LoadScene("Home"));
    fresh.Step();
    UIHome* home = UIHome::Instance();
    GameData& data = GameData::Instance();
    data.levelCompeleted = completed;
    // Set to the other mode first, so that a refusal that changed it anyway would show.
    data.gameMode = EGameMode::Levels;
    // The toast is checked through the log, so the capture has to start before the click.
    LogCapture log;
    home->OnClick_StartGame_Infinite();
    UILoading* loading = fresh.world().FindObjectOfType<UILoading>();
    if (completed < 10) {
      EXPECT_TRUE(log.Contains(CTblString::Instance().GetValue("Game_InfiniteDisable", 10))) << "the toast";
      EXPECT_EQ(loading, nullptr) << "the scene stays";
      EXPECT_EQ(data.gameMode, EGameMode::Levels);
    } else {
      ASSERT_NE(loading, nullptr);
      EXPECT_EQ(loading->nextScene, "Game");
      EXPECT_EQ(data.gameMode, EGameMode::Infinite);
    }
  }
}

TEST_F(Home, ButtonsOfScreensStillToComeSayNotOpenAndChangeNothing) {
  UIHome* home = Open();
  const std::string notOpen = CTblString::Instance().GetValue("FeatureNotOpen", 10);
  ASSERT_FALSE(notOpen.empty());
  struct Case {
    const char* name;
    // A pointer to the handler lets a row name its button, so another closed screen is tested by
    // adding a row.
    void (UIHome::*handler)();
    std::string toast;
  };
  const Case cases[] = {
      {"versus", &UIHome::OnClick_StartGame_PVP, CTblString::Instance().GetValue("Game_PVPDisable", 10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture per case keeps an earlier toast from passing for this one.
    LogCapture log;
    (home->*c.handler)();
    EXPECT_TRUE(log.Contains(c.toast));
    EXPECT_TRUE(home->gameObject()->ActiveSelf());
    EXPECT_EQ(Requested(), "(none)");
  }
}

TEST_F(Home, TheLuckySpinButtonHidesTheHomeScreenAndOpensTheWheelWithoutStarSpins) {
  UIHome* home = Open();
  home->OnClick_LuckySpin();
  // Gives the home screen time to finish hiding before it is checked.
  h.StepSeconds(1.5f);
  EXPECT_FALSE(home->gameObject()->ActiveSelf());
  UILuckySpin* wheel = UILuckySpin::Instance();
  ASSERT_NE(wheel, nullptr);
  EXPECT_TRUE(wheel->gameObject()->ActiveSelf());
  EXPECT_EQ(wheel->spinNum, 0) << "no run, no stars: only the video's spin";
  // The wheel opens within the home scene, without a scene change.
  EXPECT_EQ(Requested(), "(none)");
}

TEST_F(Home, TheShopButtonOpensTheHeroShopOnTheHeroesFolder) {
  Open()->OnClick_Shop();
  h.Step();
  UIShop* shop = UIShop::Find();
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->gameObject()->ActiveSelf());
  EXPECT_EQ(Requested(), "(none)");
  std::vector<Ref<GameObject>> heroes = UIShop::HeroTemplates();
  ASSERT_GE(heroes.size(), 5u) << "outside the game scene the shop lists the heroes folder";
  // A hero's id equals its place in the list, so the order of the templates matters as well as
  // their number.
  for (size_t i = 0; i < heroes.size(); ++i)
    EXPECT_EQ(heroes[i]->GetComponent<Hero>()->id, static_cast<int>(i));
}

TEST_F(Home, TheTutorialButtonLoadsTheTutorialScene) {
  Open()->OnClick_Tutorial();
  EXPECT_EQ(Requested(), "Game_Tutorial");
}

TEST_F(Home, TheRemoveAdsButtonIsHiddenOnceAdsAreRemovedOnTheFirstFrameAndOnEveryShow) {
  // Set before the scene loads, because the first frame must already be right.
  ads->adsRemoved = true;
  UIHome* home = Open();
  ASSERT_TRUE(home->adRemoveButton);
  EXPECT_FALSE(home->adRemoveButton->ActiveSelf()) << "first frame";
  // Switched on by hand, so that Show has something to hide and cannot pass on the state left by
  // the first frame.
  home->adRemoveButton->SetActive(true);
  home->Show();
  EXPECT_FALSE(home->adRemoveButton->ActiveSelf()) << "on show";

  // Show has to work both ways and bring the button back when ads are shown again.
  ads->adsRemoved = false;
  home->Show();
  EXPECT_TRUE(home->adRemoveButton->ActiveSelf());
  home->OnClick_AdRemove();
  EXPECT_TRUE(UIAdRemove::Instance()->gameObject()->ActiveSelf()) << "the offer opens";
}

TEST_F(Home, TheTutorialPromptWalksItsStepsAndEndsForGood) {
  UIHome* home = Open(false);
  ASSERT_NE(home, nullptr);
  // A prompt of steps A, B and "End" in place of the template's.
  GameObject* root = h.world().CreateGameObject("Prompt");
  // The prompt is put together while inactive; the Show further down starts it once its steps and
  // text are in place.
  root->SetActive(false);
  auto* prompt = root->AddComponent<UITutorialHome>();
  // The prompt's children are its steps in order, and a step's name is the table key of its text.
  // "End" marks the finish instead of a step.
  for (const char* name : {"TutorialHome_Welcome", "TutorialHome_Levels", "End"}) {
    GameObject* s = h.world().CreateGameObject(name, root->transform());
    s->SetActive(false);
  }
  // Made outside the prompt, since a further child there would count as a step.
  GameObject* text = h.world().CreateGameObject("Text");
  prompt->tutorialText = text->AddComponent<Text>();
  auto step = [&](int i) { return root->transform()->GetChild(i)->gameObject(); };
  auto expectText = [&](const char* key) {
    EXPECT_EQ(prompt->tutorialText->text, CTblString::NextLine(CTblString::Instance().GetValue(key)));
  };

  prompt->Show();
  EXPECT_TRUE(step(0)->ActiveSelf());
  expectText("TutorialHome_Welcome");
  prompt->OnClick_NextTutorial();
  EXPECT_FALSE(step(0)->ActiveSelf());
  EXPECT_TRUE(step(1)->ActiveSelf());
  expectText("TutorialHome_Levels");
  EXPECT_FALSE(GameData::Instance().TutorialCompleted());
  LogCapture log;
  // This tap reaches "End": the prompt hides, the completion is logged and the preference is
  // written, all within the call.
  prompt->OnClick_NextTutorial();
  EXPECT_TRUE(log.Contains("tutorialCompleted"));
  EXPECT_TRUE(GameData::Instance().TutorialCompleted());
  EXPECT_EQ(PlayerPrefs::GetInt("tutorialCompleted", 0), 1);
  EXPECT_FALSE(root->ActiveSelf()) << "hidden at once";
  EXPECT_FALSE(step(2)->ActiveSelf()) << "\"End\" is never shown";

  // Taps after the end do nothing; the next home visit shows no prompt.
  const int stepAfter = prompt->step;
  // The step must stay put, or further taps would run past the last child.
  prompt->OnClick_NextTutorial();
  EXPECT_EQ(prompt->step, stepAfter);
  // The reload shows that the completion is remembered beyond this one prompt.
  ASSERT_TRUE(h.LoadScene("Home"));
  h.Step();
  EXPECT_FALSE(UITutorialHome::Instance()->gameObject()->ActiveSelf());
}

TEST_F(Home, TheTemplatePromptEndsWithItsSkipButtonAndAMissingKeyShowsNothing) {
  Open(false);
  UITutorialHome* prompt = UITutorialHome::Instance();
  ASSERT_TRUE(prompt && prompt->gameObject()->ActiveSelf());
  ASSERT_TRUE(prompt->tutorialText);
  EXPECT_EQ(prompt->tutorialText->text,
            CTblString::NextLine(CTblString::Instance().GetValue("TutorialHome_Welcome")));
  // The child at index step supplies the text that Continue shows next, so renaming it gives
  // Continue a key the table lacks.
  prompt->transform()->GetChild(prompt->step)->gameObject()->SetName("NoSuchKey");
  prompt->InputButtonDown_Continue();
  EXPECT_EQ(prompt->tutorialText->text, "");
  // Skipping counts as completing, even with steps left.
  prompt->InputButtonDown_EndTutorial();
  EXPECT_FALSE(prompt->gameObject()->ActiveSelf());
  EXPECT_TRUE(GameData::Instance().TutorialCompleted());
}

TEST_F(Home, TheQuitDialogLeavesTheGameOnAcceptAndClosesOnDecline) {
  UIHome* home = Open();
  home->OnClick_Quit();
  UIQuitGame* dialog = UIQuitGame::Instance();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->gameObject()->ActiveSelf());
  // Declining hides the dialog at once and keeps the object, so the same pointer serves for the
  // second round.
  dialog->OnClick_Decline();
  EXPECT_FALSE(dialog->gameObject()->ActiveSelf());
  EXPECT_FALSE(Application::QuitRequested());
  home->OnClick_Quit();
  dialog->OnClick_Accept();
  EXPECT_TRUE(Application::QuitRequested());
  // The request is global and accepting merely sets it, so it is cleared here or later tests would
  // still find it.
  Application::ClearQuitRequest();
}
