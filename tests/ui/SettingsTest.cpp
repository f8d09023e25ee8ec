// The settings screen, the two language pickers and the watch-video offer, in the home scene.

#include "../services/FakeAdMediation.h"
#include "ScenarioHarness.h"

#include "data/CTblString.h"
#include "data/GameData.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/QualitySettings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/device/Vibration.h"
#include "run/SoundManager.h"
#include "services/Haptics.h"
#include "ui/framework/widgets/UIButtonOnOff.h"
#include "ui/meta/UIHome.h"
#include "ui/meta/UISettings.h"
#include "ui/meta/UISettings_Language.h"
#include "ui/meta/UISettings_Language2.h"
#include "ui/meta/UIWatchVideo.h"

#include <gtest/gtest.h>

using namespace spire;
using Brenvik::Core::CTblString;
using spire::testing::ScenarioHarness;

namespace {

// Each test gets the real home scene with recorded audio and a rumble that only notes its lengths.
// Language and rumble live outside the fixture, so they are set in SetUp and put back in TearDown.
class Settings : public ::testing::Test {
 protected:
  void SetUp() override {
    recorder = &Audio::UseRecorder();
    PlayerPrefs::SetInt("tutorialCompleted", 1);
    // Chosen before the scene loads, because the tests compare labels with their English texts.
    CTblString::Instance().SetLanguage("English");
    ASSERT_TRUE(h.LoadScene("Home"));
    h.Step();
    Vibration::SetRumble([this](int ms) {
      rumbles.push_back(ms);
      return true;
    });
  }
  void TearDown() override {
    // The rumble callback captures this fixture, so it must not stay installed once the fixture is
    // gone.
    Vibration::SetRumble(nullptr);
    CTblString::Instance().SetLanguage("English");
  }
  // The mark is the first child of a language's entry, and its own active flag decides. A language
  // without an entry counts as unmarked.
  static bool Marked(Transform* content, const char* language) {
    Transform* entry = content->Find(language);
    return entry && entry->GetChild(0)->gameObject()->ActiveSelf();
  }
  std::string Title(GameObject* screen) {
    return screen->transform()->Find("Panel/Title")->gameObject()->GetComponent<Text>()->text;
  }

  ScenarioHarness h{540, 960};
  RecordingAudioBackend* recorder = nullptr;
  std::vector<int> rumbles;
};

// Both pickers behave alike; the second also stores the display name.
template <class Picker>
void PickingTheMarkedLanguageChangesNothing(ScenarioHarness& h) {
  Picker* picker = Picker::Instance();
  ASSERT_NE(picker, nullptr);
  picker->Show();
  h.Step();
  int relabels = 0;
  // Counts how often a relabel is announced; a click on the marked language must announce none.
  const int id = CTblString::localizationAction.Add([&] { ++relabels; });
  // Deleted only after the picker has shown, because the second picker stores the name while
  // marking. If the key is still missing at the end, the click itself wrote nothing.
  PlayerPrefs::DeleteKey("LanguageText");
  picker->OnClick_Language("English");
  // Longer than the one second a single exit clip takes, so a picker that had begun to hide would
  // be inactive by the check below.
  h.StepSeconds(1.5f);
  // The listener refers to a local counter, so it has to be removed before this function returns.
  CTblString::localizationAction.Remove(id);
  EXPECT_EQ(relabels, 0);
  EXPECT_TRUE(picker->gameObject()->ActiveSelf()) << "the picker stays open";
  EXPECT_TRUE(picker->content->Find("English")->GetChild(0)->gameObject()->ActiveSelf());
  EXPECT_FALSE(PlayerPrefs::HasKey("LanguageText"));
  EXPECT_EQ(PlayerPrefs::GetString("Language"), "English");
}

}  // namespace

TEST_F(Settings, PickingTheLanguageAlreadyMarkedChangesNothingAndLeavesThePickerOpen) {
  PickingTheMarkedLanguageChangesNothing<UISettings_Language>(h);
  PickingTheMarkedLanguageChangesNothing<UISettings_Language2>(h);
}

TEST_F(Settings, PickingAnotherLanguageMovesTheMarkStoresItRelabelsOpenScreensAndGoesBack) {
  struct Case {
    bool second;  // UISettings_Language2 (stores the display name) or UISettings_Language
  };
  // Both passes run in the same loaded scene, the first picker first, so whatever one pass changes
  // has to be undone for the next.
  for (Case c : {Case{false}, Case{true}}) {
    SCOPED_TRACE(c.second ? "second picker" : "first picker");
    // Back to English with no stored display name: otherwise the second pass would start on the
    // language the first one picked, and picking it again changes nothing.
    CTblString::Instance().SetLanguage("English");
    PlayerPrefs::DeleteKey("LanguageText");
    h.Step();
    UIHome* home = UIHome::Instance();
    // The label is looked up once and read again after the pick, which shows that the open home
    // screen is rewritten in place.
    Text* homeSettingsLabel =
        home->transform()->Find("SettingsButton/Label")->gameObject()->GetComponent<Text>();
    ASSERT_EQ(homeSettingsLabel->text, "Settings");

    Transform* content = nullptr;
    GameObject* picker = nullptr;
    if (c.second) {
      UISettings::Instance()->OnClick_Language();  // the settings screen opens the second picker
      auto* p = UISettings_Language2::Instance();
      // Content and picker object are kept in variables common to both branches, since the two
      // picker classes differ but the checks after the branch are the same.
      content = p->content.Get();
      picker = p->gameObject();
      h.Step();
      ASSERT_TRUE(picker->ActiveSelf());
      EXPECT_EQ(PlayerPrefs::GetString("LanguageText"), "English") << "marking stores the name too";
      p->OnClick_Language("ChineseSimplified");
      EXPECT_EQ(p->languageSelected, "ChineseSimplified");
    } else {
      auto* p = UISettings_Language::Instance();
      p->Show();
      content = p->content.Get();
      picker = p->gameObject();
      h.Step();
      p->OnClick_Language("ChineseSimplified");
      EXPECT_EQ(p->languageSelected, "ChineseSimplified");
    }
    EXPECT_TRUE(Marked(content, "ChineseSimplified"));
    EXPECT_FALSE(Marked(content, "English"));
    EXPECT_EQ(PlayerPrefs::GetString("Language"), "ChineseSimplified");
    // The key was deleted at the top of the pass, so for the first picker its absence means that
    // neither showing nor picking wrote it.
    if (c.second)
      EXPECT_EQ(PlayerPrefs::GetString("LanguageText"), "简体中文");
    else
      EXPECT_FALSE(PlayerPrefs::HasKey("LanguageText"));
    EXPECT_EQ(homeSettingsLabel->text, "设置") << "the home screen behind is relabelled at once";
    UISettings* settings = UISettings::Instance();
    // The test never calls Show on the settings; picking a language is expected to bring them up.
    EXPECT_TRUE(settings->gameObject()->ActiveSelf()) << "back to the settings";
    EXPECT_EQ(Title(settings->gameObject()), "设置");
    // The picker leaves with a delay, so it is checked only after 1.5 s.
    h.StepSeconds(1.5f);
    EXPECT_FALSE(picker->ActiveSelf());
    // Put away without waiting, so that the next pass does not start with the settings left open.
    settings->HideImmediate();
  }
}

TEST_F(Settings, TheSwitchesShowTheStoredStateAndTheSoundAndMusicSwitchesClick) {
  SoundManager* sound = SoundManager::Instance();
  ASSERT_NE(sound, nullptr);
  // Sound off and music on differ on purpose: a switch reading the other one's value would fail.
  // All three are stored before Show, which is when the switches are expected to take them over.
  sound->SoundOn(false);
  sound->MusicOn(true);
  PlayerPrefs::SetInt("Vibration", 0);
  UISettings* settings = UISettings::Instance();
  settings->Show();
  h.Step();
  struct Case {
    Toggle* toggle;
    bool stored;
  };
  for (Case c : {Case{settings->soundSwitch.Get(), false}, Case{settings->musicSwitch.Get(), true},
                 Case{settings->vibrationSwitch.Get(), false}}) {
    ASSERT_NE(c.toggle, nullptr);
    EXPECT_EQ(c.toggle->IsOn(), c.stored);
    // The toggle and the component that draws its picture each hold a state, and both have to
    // match the stored one.
    EXPECT_EQ(c.toggle->GetComponent<Brenvik::Core::UIButtonOnOff>()->m_On, c.stored);
  }
  // The switch itself flips the stored value through its binding, and its picture follows.
  sound->SoundOn(true);
  // Cleared once sound is on again, so the single click counted below can only come from the music
  // switch.
  recorder->Clear();
  settings->musicSwitch->SetIsOn(false);
  // The default of 1 makes the check fail if the key was never written.
  EXPECT_EQ(PlayerPrefs::GetInt("MusicOn", 1), 0);
  EXPECT_FALSE(settings->musicSwitch->GetComponent<Brenvik::Core::UIButtonOnOff>()->m_On);
  EXPECT_EQ(recorder->PlayCount("Audio/Click"), 1);
}

TEST_F(Settings, VibrationStoresOneOrZeroWithoutASoundAndBuzzesWhenSwitchedOn) {
  // With sound on, a count of zero clicks means that the vibration switch is silent, not that the
  // game is muted.
  SoundManager::Instance()->SoundOn(true);
  UISettings* settings = UISettings::Instance();
  settings->Show();
  h.Step();
  recorder->Clear();
  settings->OnClick_Vibration(false);
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(PlayerPrefs::GetInt("Vibration", -1), 0);
  EXPECT_TRUE(rumbles.empty());
  settings->OnClick_Vibration(true);
  EXPECT_EQ(PlayerPrefs::GetInt("Vibration", -1), 1);
  // One entry for both calls together: switching off adds none, switching on adds one short buzz.
  EXPECT_EQ(rumbles, std::vector<int>{Vibration::kShortMilliseconds});
  EXPECT_EQ(recorder->PlayCount("Audio/Click"), 0);
  EXPECT_TRUE(Haptics::Enabled());
}

TEST_F(Settings, WithoutARumbleOrControllerVibratingDoesNothing) {
  // Takes out the callback from SetUp, leaving Vibrate nothing to drive; it then reports false,
  // for the default length and for 0 alike.
  Vibration::SetRumble(nullptr);
  EXPECT_FALSE(Vibration::Vibrate());  // headless: no game-controller subsystem
  EXPECT_FALSE(Vibration::Vibrate(0));
}

TEST_F(Settings, TheHomeScreenOpensTheSettingsWithItsToastAndTheOffer) {
  LogCapture log;
  UIHome::Instance()->OnClick_Settings();
  EXPECT_TRUE(UISettings::Instance()->gameObject()->ActiveSelf());
  // The toast is checked through the log, where its localized text must appear.
  EXPECT_TRUE(log.Contains(CTblString::Instance().GetValue("Settings")));
  UIHome::Instance()->OnClick_WatchAd();
  EXPECT_TRUE(UIWatchVideo::Instance()->gameObject()->ActiveSelf());
}

TEST_F(Settings, TheOfferPaysForAWatchedVideoOnlyAndSaysWhenNoneIsReady) {
  InstalledFakeAds ads;
  GameData& data = GameData::Instance();
  // Starting from 10 coins, the advertised +100 gives 110 once and would give 210 if it were paid
  // twice.
  data.coin = 10;
  UIWatchVideo* offer = UIWatchVideo::Instance();
  offer->Show();
  h.Step();
  EXPECT_EQ(offer->rewardText->text, "+100");

  {
    // The inner scope limits the capture to this one click.
    LogCapture log;
    offer->OnClick_WatchAdVideo();
    EXPECT_TRUE(log.Contains(CTblString::Instance().GetValue("AdNotReady")));
    EXPECT_TRUE(offer->gameObject()->ActiveSelf()) << "nothing to watch: the offer stays";
  }

  // With a video ready the offer closes on the click itself, before the outcome is known; payment
  // then depends on whether the video is skipped or completed.
  ads->rewardedReady = {2};
  offer->OnClick_WatchAdVideo();
  EXPECT_FALSE(offer->gameObject()->ActiveSelf());
  ads->Skip(2);
  EXPECT_EQ(data.coin, 10);

  offer->Show();
  offer->OnClick_WatchAdVideo();
  ads->Complete(2);
  EXPECT_EQ(data.coin, 110);
  EXPECT_EQ(PlayerPrefs::GetInt("coin"), 110) << "saved at once";
  // A second completion report for the same video must find no reward left to pay.
  ads->Complete(2);
  EXPECT_EQ(data.coin, 110) << "one video pays once";
}

TEST_F(Settings, TheQualityRowsShowAndStoreTheGraphicsAndTheFrameRateCap) {
  PlayerPrefs::SetInt(QualitySettings::kGraphicsQualityKey, 0);
  // With no stored cap the row has to show the default, which the check below expects to be 60.
  PlayerPrefs::DeleteKey(QualitySettings::kFrameRateCapKey);
  UISettings* settings = UISettings::Instance();
  settings->Show();
  h.Step();
  ASSERT_TRUE(settings->graphicsSwitch && settings->frameRateText);
  EXPECT_FALSE(settings->graphicsSwitch->IsOn());
  settings->graphicsSwitch->SetIsOn(true);
  EXPECT_TRUE(QualitySettings::HighGraphics());
  EXPECT_EQ(settings->frameRateText->text, "60 FPS");
  struct Step {
    int cap;
    const char* shown;
  };
  // Each click moves one place round the cycle: from 60 to 30, then to 0, shown as Unlimited, and
  // back to 60.
  for (Step s : {Step{30, "30 FPS"}, Step{0, "Unlimited"}, Step{60, "60 FPS"}}) {
    settings->OnClick_FrameRate();
    EXPECT_EQ(QualitySettings::FrameRateCap(), s.cap);
    EXPECT_EQ(settings->frameRateText->text, s.shown);
  }
  // Eight rows are more than the list shows: its content is as tall as the rows, so it scrolls.
  EXPECT_EQ(settings->rows->transform()->ChildCount(), 8);
  EXPECT_NEAR(settings->rows->SizeDelta().y, 8 * settings->rowHeight, 1e-3f);
}
