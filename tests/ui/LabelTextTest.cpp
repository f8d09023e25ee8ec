// The labels of the screens come from the language table: each text a player reads is either
// filled by the screen's code or carries a UILocalize key that both languages provide, and a
// language change repaints it.

#include "ScenarioHarness.h"

#include "data/CTblString.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "ui/framework/UILocalize.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>

using namespace spire;
using Brenvik::Core::CTblString;
using Brenvik::Core::UILocalize;

namespace {

// Labels the screens' code writes (levels, stars, times, reasons) and the product name.
const std::set<std::string> kFilledByCode = {"UIHome/Title",
                                             "UIHome/Level",
                                             "UIHome/CoinBar/Value",
                                             "UIHome/TicketBar/Value",
                                             "UIHome/Version",
                                             "UITutorialHome/ChatBox/Text",
                                             "UILoadLevel/Title",
                                             "UILoadLevel/Level",
                                             "UIGameWin/Panel/Level",
                                             "UIGameWin/Panel/Stars",
                                             "UIGameOver/Panel/Title",
                                             "UIGameOver/Panel/Height",
                                             "UIUnlockLevel/Panel/Level",
                                             "UIAchievements/Panel/List/Item/Claim/Label",
                                             "UIGameOver/Panel/TryAgainByAds/Label",
                                             "UIGamePlay/LevelText",
                                             "UIGamePlay/HeightBar/HandleArea/Handle/HeightTag/CurrentHeight",
                                             "UIGamePlay/HeightBar/Top/TotalTag/TotalHeight",
                                             "UICountDown/Number",
                                             "UISettings/Panel/Rows/Viewport/Content/FrameRate/Value"};

// Tells wording, which needs translating, from plain numbers and signs: "+20" has no letters,
// "Start" has. An empty text has none either.
bool HasLetters(const std::string& text) {
  for (unsigned char c : text) {
    // Bytes from 0x80 up belong to multi-byte UTF-8 characters, so Chinese text counts as letters
    // too. The loop variable is unsigned because std::isalpha is undefined for negative values,
    // which such bytes would be in a signed char.
    if (std::isalpha(c) || c >= 0x80) return true;
  }
  return false;
}

// Walks the tree depth first, parents before children, and records each node with its
// slash-separated path. The root's part of the path is given by the caller, so it is the prefab's
// name and not the name of the instantiated copy. That is what lets the paths match the entries of
// kFilledByCode.
void Collect(Transform* t, const std::string& path, std::vector<std::pair<std::string, Transform*>>& out) {
  out.push_back({path, t});
  for (int i = 0; i < t->ChildCount(); ++i) {
    Transform* child = t->GetChild(i);
    Collect(child, path + "/" + child->gameObject()->Name(), out);
  }
}

}  // namespace

TEST(ScreenLabels, EveryLabelIsReadByKeyInBothLanguages) {
  spire::testing::ScenarioHarness h;
  const char* screens[] = {
      "UIHome",       "UIGame",          "UIGamePlay",         "UIGameOver",          "UIGameWin",
      "UITutorial",   "UILuckySpin",     "UILoadLevel",        "UITutorialHome",      "UIQuitGame",
      "UIAdRemove",   "UIMessageBox",    "UILevelsPage",       "UIUnlockLevel",       "UIAchievements",
      "UIGamePause",  "UICountDown",     "UISettings",         "UISettings_Language", "UISettings_Language2",
      "UIWatchVideo", "UIPrivacyPolicy", "UIPrivacyAgreement", "UIUserAgreement",     "UIAboutUs"};
  for (const char* language : {"English", "ChineseSimplified"}) {
    // The language is set before the screens are created, so this pass covers how a new screen
    // paints itself. The repaint of a screen already open has its own test below.
    ASSERT_TRUE(CTblString::Instance().SetLanguage(language));
    for (const char* screen : screens) {
      GameObject* copy = Instantiate(Resources::LoadPrefab(std::string("Prefabs/UI/") + screen));
      ASSERT_NE(copy, nullptr) << screen;
      copy->SetActive(true);
      std::vector<std::pair<std::string, Transform*>> nodes;
      Collect(copy->transform(), screen, nodes);
      for (auto& [path, t] : nodes) {
        auto* label = t->gameObject()->GetComponent<Text>();
        // The exemption goes by the full path: "UIHome/Level" excuses that one label and not
        // "UILoadLevel/Level". A node moved or renamed in a prefab therefore needs its entry
        // changed as well.
        if (!label || kFilledByCode.count(path)) continue;
        auto* localize = t->gameObject()->GetComponent<UILocalize>();
        // A label without a key passes only if there is nothing in it to translate.
        if (!localize) {
          EXPECT_FALSE(HasLetters(label->text)) << path << " shows \"" << label->text << "\" without a key";
          continue;
        }
        // Two checks are needed. If the table had no text and the label were empty too, the
        // comparison alone would succeed.
        std::string expected = CTblString::Instance().GetValue(localize->Key);
        EXPECT_FALSE(expected.empty())
            << language << " has no text for " << localize->Key << " (" << path << ")";
        EXPECT_EQ(label->text, expected) << language << " " << path;
      }
      // The copy is removed and a frame stepped before the next screen is made, so the screens do
      // not pile up in the world during the fifty rounds.
      Destroy(copy);
      h.Step();
    }
  }
  // The language table is shared by the whole process, so later tests would otherwise start in
  // Chinese.
  CTblString::Instance().SetLanguage("English");
}

TEST(ScreenLabels, ALanguageChangeRepaintsTheLabels) {
  spire::testing::ScenarioHarness h;
  ASSERT_TRUE(CTblString::Instance().SetLanguage("English"));
  GameObject* screen = Instantiate(Resources::LoadPrefab("Prefabs/UI/UIGame"));
  screen->SetActive(true);
  auto* label = screen->transform()->Find("StartButton/Label")->gameObject()->GetComponent<Text>();
  EXPECT_EQ(label->text, "Start");
  // No frame is stepped before the next check: the open screen has to repaint its labels during
  // the language change itself.
  ASSERT_TRUE(CTblString::Instance().SetLanguage("ChineseSimplified"));
  EXPECT_EQ(label->text, "开始");
  Destroy(screen);
  h.Step();  // gone: a later change must not reach it
  EXPECT_TRUE(CTblString::Instance().SetLanguage("English"));
}
