/*
 * Runs the CTblString singleton first on small tables written by a fixture, then on the game's own
 * language content. The fixture tests set a device language or a stored preference, ask for a
 * text, and check the preference, the log and the change callbacks that result. The table, the
 * preferences and the callback list are shared by the whole process, so what one step stores
 * decides what the next one reads. The content tests parse the source files by hand with
 * ReadSource, and a final test loads the shipped tables through the singleton itself.
 */
#include "DataTestSupport.h"

#include "engine/core/Log.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

using Brenvik::Core::CTblString;
using spire::Application;
using spire::PlayerPrefs;

class LocalisationTest : public datatest::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // The doubled backslash puts a backslash and the letter n into the table, not a line break,
    // which gives NextLine something to convert.
    WriteTable("Language/English.csv", "Key,Value\nMyLevels,Level {0}\nHello,Hello\nLines,One\\nTwo\n");
    WriteTable("Language/ChineseSimplified.csv", "Key,Value\nMyLevels,第{0}关\nHello,你好\n");
  }
  // A reference to the process-wide instance, not a new table for each test.
  CTblString& table = CTblString::Instance();
};

TEST_F(LocalisationTest, FreshEnglishDevice) {
  EXPECT_EQ(table.GetLanguage(), "English");
  EXPECT_FALSE(PlayerPrefs::HasKey("Language"));  // only the generic Chinese is stored
  // No Load call comes first: the lookup itself brings the table in.
  EXPECT_EQ(table.GetValue("Hello"), "Hello");
  EXPECT_TRUE(table.firstAutoLoad);
}

TEST_F(LocalisationTest, DeviceLanguagesMapToTables) {
  struct Case {
    const char* device;
    const char* language;
    const char* hello;
  };
  // French has no table here, so its texts come from English while GetLanguage still answers
  // French: the language reported is the one chosen, not the one whose table is in use.
  for (Case c : {Case{"English", "English", "Hello"}, Case{"Chinese", "ChineseSimplified", "你好"},
                 Case{"ChineseSimplified", "ChineseSimplified", "你好"}, Case{"French", "French", "Hello"}}) {
    // A Chinese device leaves a stored language behind, and a stored language wins over the
    // device. It has to go, together with the table already loaded, before the next device
    // language can take effect.
    PlayerPrefs::DeleteAll();
    table.Destroy();
    Application::SetSystemLanguageForTesting(c.device);
    EXPECT_EQ(table.GetLanguage(), c.language) << c.device;
    EXPECT_EQ(table.GetValue("Hello"), c.hello) << c.device;
  }
}

TEST_F(LocalisationTest, GenericChineseIsStoredButNeverOverridesAChoice) {
  Application::SetSystemLanguageForTesting("Chinese");
  EXPECT_EQ(table.GetLanguage(), "ChineseSimplified");
  // Asking for the language was enough to store it: the generic "Chinese" is turned into
  // "ChineseSimplified" and that name is written back.
  EXPECT_EQ(PlayerPrefs::GetString("Language"), "ChineseSimplified");

  // The player picks English on a Chinese device: the choice holds.
  EXPECT_TRUE(table.SetLanguage("English"));
  EXPECT_EQ(table.GetLanguage(), "English");
  EXPECT_EQ(PlayerPrefs::GetString("Language"), "English");
  EXPECT_EQ(table.GetValue("Hello"), "Hello");

  // A stored "Chinese" names no table; it is read as the simplified form.
  PlayerPrefs::SetString("Language", "Chinese");
  EXPECT_EQ(table.GetLanguage(), "ChineseSimplified");
  // The value is replaced in the preferences as well, not just translated on the way out.
  EXPECT_EQ(PlayerPrefs::GetString("Language"), "ChineseSimplified");
}

TEST_F(LocalisationTest, MissingLanguageFallsBackToEnglishAndKeepsTheChoice) {
  int calls = 0;
  std::string seenDuringCallback;
  // The text is read inside the callback, because a read after SetLanguage has returned could not
  // tell whether the callback ran before or after the tables were swapped.
  CTblString::localizationAction.Add([&] {
    ++calls;
    seenDuringCallback = CTblString::Instance().GetValue("Hello");
  });
  EXPECT_TRUE(table.SetLanguage("ChineseSimplified"));
  EXPECT_EQ(seenDuringCallback, "你好");  // callbacks run after the new table is in
  // Japanese has no table, yet the call returns true and notifies, since the English texts could
  // be loaded in its place. It is the second of the two calls counted.
  EXPECT_TRUE(table.SetLanguage("Japanese"));
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(seenDuringCallback, "Hello");
  // The fallback replaces the texts only. The player's choice stays stored and is still reported.
  EXPECT_EQ(PlayerPrefs::GetString("Language"), "Japanese");
  EXPECT_EQ(table.GetLanguage(), "Japanese");
}

TEST_F(LocalisationTest, CallbacksCanBeRemoved) {
  int a = 0, b = 0;
  int idA = CTblString::localizationAction.Add([&] { ++a; });
  // Declared ahead of Add because the lambda captures it by reference; the callback reads it when
  // it runs, and by then the id has been assigned.
  int idB = 0;
  idB = CTblString::localizationAction.Add([&] {
    ++b;
    CTblString::localizationAction.Remove(idB);  // a label destroyed by the repaint itself
  });
  // English is already the language of this device, and the callbacks run all the same: a can
  // reach 2 only if this call counts.
  table.SetLanguage("English");
  table.SetLanguage("ChineseSimplified");
  CTblString::localizationAction.Remove(idA);
  table.SetLanguage("English");
  // Three changes were made, but idA was removed before the third. The other callback removed
  // itself during its first run, so b stays at 1, and that removal in the middle of a notification
  // must not disturb the first callback.
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
}

TEST_F(LocalisationTest, NoTableAtAll) {
  RemoveFile("Language/English.csv");
  RemoveFile("Language/ChineseSimplified.csv");
  int calls = 0;
  CTblString::localizationAction.Add([&] { ++calls; });
  // With the English fallback gone too there is nothing to show, so the call returns false and
  // nobody is told to repaint.
  EXPECT_FALSE(table.SetLanguage("ChineseSimplified"));
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(table.Load());
  // Without a table a lookup gives the empty text, with or without arguments, not the key or an
  // error.
  EXPECT_EQ(table.GetValue("Hello"), "");
  EXPECT_EQ(table.GetValue("MyLevels", 5), "");

  // Retried on the next call once a table exists.
  WriteTable("Language/English.csv", "Key,Value\nHello,Hello again\n");
  EXPECT_EQ(table.GetValue("Hello"), "Hello again");
}

TEST_F(LocalisationTest, EmptyOrBrokenLanguageFileFallsBackToEnglish) {
  spire::LogCapture log;
  // The file exists but yields no rows. That leads to the same fallback as a missing file, with a
  // log line naming the file.
  WriteFile("Language/ChineseSimplified.csv", "not enciphered at all");
  EXPECT_TRUE(table.SetLanguage("ChineseSimplified"));
  EXPECT_EQ(table.GetValue("Hello"), "Hello");
  EXPECT_TRUE(log.Contains("Language/ChineseSimplified.csv holds no texts; English is used"));
}

TEST_F(LocalisationTest, LanguageNamesCannotLeaveTheLanguageFolder) {
  // This table has the same key as the English one, so a name that did reach outside the folder
  // would show up as "secret".
  WriteTable("Secret.csv", "Key,Value\nHello,secret\n");
  spire::LogCapture log;
  // The name is refused and logged, but the result is still true because English is loaded
  // instead.
  EXPECT_TRUE(table.SetLanguage("../Secret"));
  EXPECT_EQ(table.GetValue("Hello"), "Hello");
  EXPECT_TRUE(log.Contains("is not a language name"));
}

TEST_F(LocalisationTest, DuplicateKeysKeepTheFirstText) {
  WriteTable("Language/English.csv", "Key,Value\nHello,first\nOther,x\nHello,second\n");
  spire::LogCapture log;
  EXPECT_EQ(table.GetValue("Hello"), "first");
  // The later row is dropped and logged, once for the one repeat.
  EXPECT_EQ(log.Count("【Hello】 已经存在"), 1);
}

TEST_F(LocalisationTest, FormattedTexts) {
  EXPECT_EQ(table.GetValue("MyLevels", 5), "Level 5");
  EXPECT_EQ(table.GetValue("MyLevels"), "Level {0}");  // unformatted without arguments
  EXPECT_EQ(table.GetValue("Absent"), "");
  EXPECT_EQ(table.GetValue("Absent", 5), "");
  table.SetLanguage("ChineseSimplified");
  EXPECT_EQ(table.GetValue("MyLevels", 12), "第12关");
  // This overload takes arguments gathered in a list and must fill the text just as a directly
  // passed argument does.
  std::vector<Brenvik::Core::FormatArg> args = {3};
  EXPECT_EQ(table.GetValue("MyLevels", args), "第3关");
}

TEST_F(LocalisationTest, NextLine) {
  EXPECT_EQ(table.GetValue("Lines"), "One\\nTwo");  // stored as written
  EXPECT_EQ(CTblString::NextLine(table.GetValue("Lines")), "One\nTwo");
  // Two escapes in a row give two line breaks, and the last backslash stays because no n follows
  // it.
  EXPECT_EQ(CTblString::NextLine("a\\n\\nb\\"), "a\n\nb\\");
  // The input is two backslashes and an n. The first backslash is kept and the second pairs with
  // the n, so a doubled backslash does not protect the n from conversion.
  EXPECT_EQ(CTblString::NextLine("\\\\n"), "\\\n");
}

// ---- the shipped language content

std::vector<std::pair<std::string, std::string>> ReadSource(const std::string& language) {
  // Binary mode leaves line ends as they are in the file, so the carriage return is stripped below
  // in the same way on every platform.
  std::ifstream in(std::string(SPIRE_SOURCE_DIR) + "/content/language/" + language + ".csv",
                   std::ios::binary);
  std::vector<std::pair<std::string, std::string>> rows;
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    // Only the first comma separates, so further commas stay in the text. A row without a comma
    // gets an empty text. The content test below reports both.
    std::size_t comma = line.find(',');
    rows.emplace_back(line.substr(0, comma), comma == std::string::npos ? "" : line.substr(comma + 1));
  }
  return rows;
}

// A language has to be listed here to be covered by the tests that loop over the content.
const std::vector<std::string> kLanguages = {"English", "ChineseSimplified"};

TEST(LanguageContent, EveryLanguageHasTheKeysOfEnglish) {
  std::set<std::string> master;
  for (const auto& [key, text] : ReadSource("English")) master.insert(key);
  // A file that cannot be opened gives no rows. Without this floor, empty sets would compare equal
  // and the test would pass on nothing.
  ASSERT_GT(master.size(), 50u);
  for (const std::string& language : kLanguages) {
    std::set<std::string> keys;
    for (const auto& [key, text] : ReadSource(language)) {
      EXPECT_TRUE(keys.insert(key).second) << language << ": " << key << " appears twice";
      EXPECT_FALSE(text.empty()) << language << ": " << key << " has no text";
      EXPECT_EQ(text.find(','), std::string::npos) << language << ": " << key << " holds a comma";
    }
    // Comparing whole sets catches both a key the language lacks and a key that English does not
    // have.
    EXPECT_EQ(keys, master) << language << " differs from English";
  }
}

TEST(LanguageContent, KeysTheCodeAsksFor) {
  std::map<std::string, std::string> english;
  for (const auto& [key, text] : ReadSource("English")) english[key] = text;
  // key -> number of format arguments the code passes
  std::map<std::string, int> required = {{"GameOver_Falldown", 0},
                                         {"GameOver_Overtime", 0},
                                         {"GameOver_Exhausted", 0},
                                         {"GameOver_Ocean", 0},
                                         {"WatchAds", 1},
                                         {"MyLevels", 1},
                                         {"Game_InfiniteDisable", 1},
                                         {"Game_PVPDisable", 1},
                                         {"FeatureNotOpen", 1},
                                         {"Settings", 0},
                                         {"ClaimRewardX", 1},
                                         {"Next", 0},
                                         {"DoSpinning", 0},
                                         {"AdNotReady", 0},
                                         {"NotEnoughCoinHelp", 0},
                                         {"Achievement_Height", 1},
                                         {"Achievement_WatchAds", 1},
                                         {"Achievement_PlayTimes_Infinite", 1},
                                         {"Achievement_Level", 1},
                                         {"Doing", 0},
                                         {"UserAgreementUrl", 0},
                                         {"PrivacyPolicyUrl", 0}};
  // The format pads to two digits, so hero 3 asks for HeroName_03 and HeroDesc_03.
  for (int hero = 0; hero < 6; ++hero) {
    required[Brenvik::Core::Format("HeroName_{0:00}", hero)] = 0;
    required[Brenvik::Core::Format("HeroDesc_{0:00}", hero)] = 0;
  }
  for (const auto& [key, arguments] : required) {
    auto it = english.find(key);
    // Stops the test here, because the lines below dereference the iterator.
    ASSERT_NE(it, english.end()) << key;
    // The closing brace is left out so that an item with a format, such as {0:00}, counts too. The
    // check works both ways: a text that ignores its argument fails, and so does one that expects
    // an argument the code does not pass.
    const bool usesArgument = it->second.find("{0") != std::string::npos;
    EXPECT_EQ(usesArgument, arguments > 0) << key << ": " << it->second;
  }
}

TEST(LanguageContent, EveryTextFormatsCleanly) {
  Brenvik::Core::ResetFormatWarningsForTesting();
  spire::LogCapture log;
  for (const std::string& language : kLanguages) {
    for (const auto& [key, text] : ReadSource(language)) {
      std::string formatted = Brenvik::Core::Format(text, 7, 8);  // texts take up to two items
      EXPECT_EQ(formatted.find("{0"), std::string::npos) << language << ": " << key;
    }
  }
  // The message after the check is built only on failure, so front() is reached only when there is
  // a line to show.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST(LanguageContent, ShippedTablesLoad) {
  // This test has no fixture and resets the shared state itself: first to start from defaults, and
  // at the end so that the Chinese chosen here is not left for a later test.
  datatest::ResetDataState();
  spire::Resources::SetRoot(SPIRE_ASSETS_DIR);
  spire::LogCapture log;
  CTblString& table = CTblString::Instance();
  EXPECT_EQ(table.GetValue("MyLevels", 5), "Level 5");
  EXPECT_TRUE(table.SetLanguage("ChineseSimplified"));
  EXPECT_EQ(table.GetValue("MyLevels", 5), "第5关");
  EXPECT_EQ(table.GetValue("Achievement_Height", 100), "到达100米的高度");
  EXPECT_FALSE(log.Contains("ERR"));
  // This is the text logged for a repeated key, so the shipped tables must have none.
  EXPECT_FALSE(log.Contains("已经存在"));
  datatest::ResetDataState();
}

}  // namespace
