/*
 * Runs table files through the CSV loader and checks what the table singletons hold afterwards. A
 * test writes plain or enciphered bytes into the fixture's private folder, loads them with
 * LoadAsync, then queries the table; RowLog skips the file and gets its text straight through
 * Load. The singletons outlive a test: the fixture empties config, achievements and strings around
 * each one, while the rank, train and RowLog tests put back what they changed. Many checks read
 * captured log text, so a LogCapture has to exist before the load it observes.
 */
#include "DataTestSupport.h"

#include "data/CTblRankPlayer.h"
#include "data/CTblTrain.h"
#include "engine/core/Log.h"

#include <cstdlib>

namespace {

using Brenvik::Core::CCSVFile;
using Brenvik::Core::CTblConfig;
using Brenvik::Core::UtilityV2;

// A table that records every row it is handed, for the file-format rules.
class RowLog : public CCSVFile<RowLog> {
 public:
  // The row is stored before the verdict, so a refused row still shows up in rows. The count is
  // therefore at least 1 when compared, and a refuseAt of 0 refuses nothing.
  bool ParserLine() override {
    rows.push_back(m_ColumnValues);
    return refuseAt != static_cast<int>(rows.size());
  }
  // RowRules compares the complete list after each Load on one shared instance, so rows of the
  // previous case must be gone by then. The finished counter is left alone here, which is why the
  // test zeroes it itself.
  void Destroy() override { rows.clear(); }
  void OnLoadFinish() override { ++finished; }
  std::vector<std::vector<std::string>> rows;
  int refuseAt = 0;
  int finished = 0;
};

class CsvTableTest : public datatest::DataTest {
 protected:
  // Bound once to the singleton. The fixture resets the table with Destroy on that same object, so
  // the reference stays valid and each test starts with no entries.
  CTblConfig& config = CTblConfig::Instance();
};

// The real packer with the build's settings, then the real loader.
TEST_F(CsvTableTest, PackerOutputLoadsThroughLoadAsync) {
  WriteFile("plain/Config.csv",
            "Key,Value\nRewardOnline,75\nMoreGamesUrl,https://example.org/more\nEmpty,\n");
  // Both paths are quoted because the command goes through a shell, which would split a temporary
  // folder name at a blank.
  const std::string command = std::string("\"") + SPIRE_PACK_TABLES + "\" \"" +
                              (root_ / "plain/Config.csv").string() + "\" \"" +
                              (root_ / "Data/Config.csv").string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0);

  EXPECT_TRUE(config.LoadAsync("Data/Config.csv", true));
  EXPECT_EQ(config.keyValues.size(), 3u);
  EXPECT_EQ(config.GetInt("RewardOnline"), 75);
  EXPECT_EQ(config.GetValue("MoreGamesUrl"), "https://example.org/more");
  // GetInt gives 0 for an empty cell and for an absent key alike. That the row "Empty," was really
  // stored is shown by the size of 3 above.
  EXPECT_EQ(config.GetInt("Empty"), 0);
  EXPECT_EQ(config.GetValue("Absent"), "");
  EXPECT_EQ(config.GetInt("Absent"), 0);
}

// A refusal has to show twice: a non-zero exit status and no output file. All rounds share one
// output name, so a file left by one case would also fail the later ones.
TEST_F(CsvTableTest, PackerRefusesBrokenTables) {
  struct Case {
    const char* text;
    const char* options;
  };
  // The row "1,x" has the right number of cells and valid text; it is the --integer-columns option
  // that gives the packer a reason to refuse it.
  for (Case c : {Case{"Key,Value\nA,1\n\r\nB,2\n", ""},  // the lone carriage return would end the table
                 Case{"Key,Value\nA,1,2\n", ""},         // cell count
                 Case{"Key,Value\nA,1\nA,2\n", ""},      // duplicate key
                 Case{"ID,Target\n1,x\n", "--integer-columns ID,Target"},
                 Case{"Key,Value\nA,\xff\n", ""}}) {  // not UTF-8
    WriteFile("plain/Bad.csv", c.text);
    // The options stay outside the quotes so that the shell splits them into a flag and its value.
    const std::string command = std::string("\"") + SPIRE_PACK_TABLES + "\" " + c.options + " \"" +
                                (root_ / "plain/Bad.csv").string() + "\" \"" +
                                (root_ / "Data/Bad.csv").string() + "\" 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0) << c.text;
    EXPECT_FALSE(datatest::fs::exists(root_ / "Data/Bad.csv")) << c.text;
  }
}

// The third line is "\r", which is not empty when lines are skipped. Without its carriage return
// it has one empty cell under two headings, and a wrong cell count ends the load. A is already
// stored, B is not reached, and LoadAsync still returns true.
TEST_F(CsvTableTest, EmptyRowWithCarriageReturnStopsTheLoad) {
  spire::LogCapture log;
  WriteTable("Data/Config.csv", "Key,Value\r\nA,1\r\n\r\nB,2\r\n");
  EXPECT_TRUE(config.LoadAsync("Data/Config.csv", true));
  EXPECT_EQ(config.GetValue("A"), "1");
  EXPECT_EQ(config.GetValue("B"), "");
  EXPECT_TRUE(log.Contains("Parse Line 2 ERR:"));
}

TEST_F(CsvTableTest, RowRules) {
  RowLog& t = RowLog::Instance();
  // Load is given plain text here, so deciphering must be off for this table.
  RowLog::isEncrypt = false;
  struct Case {
    std::string_view text;
    std::vector<std::vector<std::string>> rows;
  };
  // In the second case both carriage returns of "1,2\r\r" go and the blank lines vanish, leaving
  // two rows. In the sixth, "1" has one cell under two headings, so the well-formed "3,4" after it
  // is lost too. The byte-order mark is a separate literal because a hex escape takes every hex
  // digit that follows, and the A and B of the heading would be swallowed.
  const std::vector<Case> cases = {
      {"A,B\n1,2\n3,4", {{"1", "2"}, {"3", "4"}}},
      {"A,B\r\n1,2\r\r\n\n3,4\n\n", {{"1", "2"}, {"3", "4"}}},  // CRs removed, empty rows skipped
      {"\xEF\xBB\xBF"
       "A,B\n1,2\n",
       {{"1", "2"}}},                        // byte-order mark dropped
      {"A,B\n 1 ,\n", {{" 1 ", ""}}},        // cells are not trimmed
      {"A\n\r\nx\n", {{""}, {"x"}}},         // one column: a lone CR is a row
      {"A,B\n1,2\n1\n3,4\n", {{"1", "2"}}},  // wrong count: the rest is ignored
      {"", {}},
      {"A,B", {}},
  };
  for (const Case& c : cases) {
    t.finished = 0;
    EXPECT_TRUE(t.Load(c.text));
    EXPECT_EQ(t.rows, c.rows) << c.text;
    // The finish hook runs once for empty text, for a heading without rows and for a table cut off
    // by a wrong cell count.
    EXPECT_EQ(t.finished, 1);
  }
  // Unlike a wrong cell count, a refusal by ParserLine makes Load return false. Row "1" is
  // recorded and refused, and row "2" is not delivered.
  t.refuseAt = 1;
  t.finished = 0;
  EXPECT_FALSE(t.Load("A\n1\n2\n"));  // ParserLine refused: the load stops without finishing
  EXPECT_EQ(t.rows.size(), 1u);
  EXPECT_EQ(t.finished, 0);
  // The instance is shared for the whole run, so both settings go back to the values they have
  // outside this test.
  t.refuseAt = 0;
  RowLog::isEncrypt = true;
}

TEST_F(CsvTableTest, ByteOrderMarkLoadsTheSame) {
  // If the mark survived, the first heading would be the mark plus "Key", no Key column would be
  // found and A would be missing.
  WriteTable("Data/Config.csv", "\xEF\xBB\xBFKey,Value\nA,1\n");
  config.LoadAsync("Data/Config.csv", true);
  EXPECT_EQ(config.GetValue("A"), "1");

  // The flag reports whether a mark was present. It holds the opposite value before each call, so
  // a call that forgot to write it would be caught.
  bool isUtf8 = false;
  EXPECT_EQ(UtilityV2::UnAesByte(datatest::Encipher("\xEF\xBB\xBFKey"), isUtf8), "Key");
  EXPECT_TRUE(isUtf8);
  EXPECT_EQ(UtilityV2::UnAesByte(datatest::Encipher("Key"), isUtf8), "Key");
  EXPECT_FALSE(isUtf8);
  isUtf8 = true;
  EXPECT_EQ(UtilityV2::UnAesByte(datatest::Encipher("Ke"), isUtf8), "");  // fewer than three bytes
  EXPECT_FALSE(isUtf8);
}

// Contents that cannot be deciphered count as an empty table: LoadAsync returns true and the old
// entries go. The "old" entry is planted to prove that clearing.
TEST_F(CsvTableTest, WrongKeyGivesAnEmptyTable) {
  spire::LogCapture log;
  WriteFile("Data/Config.csv", datatest::Encipher("Key,Value\nA,1\nB,2\n", "another key entirely"));
  config.keyValues[1] = "old";
  EXPECT_TRUE(config.LoadAsync("Data/Config.csv", true));
  EXPECT_TRUE(config.keyValues.empty());
  EXPECT_TRUE(log.Contains("Data/Config.csv could not be deciphered"));
}

TEST_F(CsvTableTest, PlainFileWhereAnEncipheredOneIsExpected) {
  spire::LogCapture log;
  WriteFile("Data/Config.csv", "Key,Value\nA,1\n");
  EXPECT_TRUE(config.LoadAsync("Data/Config.csv", true));
  EXPECT_TRUE(config.keyValues.empty());
  EXPECT_TRUE(log.Contains("could not be deciphered"));

  // With enciphering switched off for the call the same file is read as it is.
  EXPECT_TRUE(config.LoadAsync("Data/Config.csv", false));
  // The failed load left the table empty, so this value can come from the second call alone.
  EXPECT_EQ(config.GetValue("A"), "1");
}

// A missing file differs from an unreadable one: LoadAsync returns false and the rows of the
// earlier load stay. The log text is matched letter for letter, so the loader's wording and this
// check have to change together.
TEST_F(CsvTableTest, MissingResourceLeavesTheTableAlone) {
  WriteTable("Data/Config.csv", "Key,Value\nA,1\n");
  config.LoadAsync("Data/Config.csv", true);
  spire::LogCapture log;
  EXPECT_FALSE(config.LoadAsync("Data/Nothing.csv", true));
  EXPECT_EQ(config.GetValue("A"), "1");
  EXPECT_TRUE(log.Contains("Data/Nothing.csv is not exits"));
}

TEST_F(CsvTableTest, TruncatedFileKeepsItsCompleteRows) {
  std::string plain = "Key,Value\n";
  for (int i = 0; i < 40; ++i)
    plain += "Key" + std::to_string(i) + ",value number " + std::to_string(i) + "\n";
  const std::string cipher = datatest::Encipher(plain);
  // The cuts take off 16 bytes, the AES block length, then 5 bytes, less than a block, then nearly
  // half the data.
  for (std::size_t cut : {cipher.size() - 16, cipher.size() - 5, cipher.size() / 2 + 3}) {
    spire::LogCapture log;
    WriteFile("Data/Config.csv", cipher.substr(0, cut));
    EXPECT_TRUE(config.LoadAsync("Data/Config.csv", true));
    EXPECT_TRUE(log.Contains("is cut short")) << cut;
    // The plain text is 870 bytes: a 10-byte heading, ten rows of 20 and thirty of 22. Half of it
    // covers about twenty rows, so more than 5 leaves a wide margin.
    EXPECT_GT(config.keyValues.size(), 5u) << cut;
    EXPECT_LE(config.keyValues.size(), 40u) << cut;
    // Every row that loaded is whole: no value was cut in the middle.
    for (int i = 0; i < 40; ++i) {
      // Rows lost to the cut read as "" and are passed over. A half row such as "value num" would
      // fail the comparison.
      std::string v = config.GetValue("Key" + std::to_string(i));
      if (!v.empty()) {
        EXPECT_EQ(v, "value number " + std::to_string(i)) << cut;
      }
    }
  }
}

TEST_F(CsvTableTest, CellsThatAreNotNumbers) {
  spire::LogCapture log;
  // A bad row costs only itself, since row 3 loads after row 2 was rejected. 99999999999 is beyond
  // the 32-bit maximum of 2147483647. The second row with ID 1 has Target 9, so a Target of 5
  // proves that the first one was kept.
  WriteTable("Data/Achievements.csv",
             "ID,ParentID,Type,Target,RewardItem,RewardAmount\n"
             "1,0,3,5,0,100\n"
             "2,1,3,ten,0,100\n"        // not a number: left out
             "3,0,0, 30 ,2,+2\n"        // blanks and a plus sign are numbers
             "4,0,0,99999999999,0,1\n"  // out of range
             "5,0,7,1,0,1\n"            // unknown type
             "1,0,3,9,0,9\n");          // repeated ID: the first stays
  CTblAchievements& table = CTblAchievements::Instance();
  EXPECT_TRUE(table.LoadAsync("Data/Achievements.csv", true));
  ASSERT_EQ(table.Data.size(), 2u);
  EXPECT_EQ(table.GetValue(1)->Target, 5);
  EXPECT_EQ(table.GetValue(3)->Target, 30);
  EXPECT_EQ(table.GetValue(3)->RewardAmount, 2);
  EXPECT_EQ(table.GetValue(3)->RewardItem, EItemType::Ticket);
  EXPECT_EQ(table.GetValue(2), nullptr);
  EXPECT_TRUE(log.Contains("column Target holds \"ten\""));
  EXPECT_TRUE(log.Contains("column Target holds \"99999999999\""));
  EXPECT_TRUE(log.Contains("achievement 5 has type 7"));
  EXPECT_TRUE(log.Contains("achievement 1 is already defined"));

  WriteTable("Data/Config.csv", "Key,Value\nRewardOnline,lots\nRewardOnline,5\n");
  config.LoadAsync("Data/Config.csv", true);
  // The first definition wins here too, so GetInt meets "lots" and gives 0 instead of the 5 of the
  // repeated key.
  EXPECT_EQ(config.GetInt("RewardOnline"), 0);
  EXPECT_TRUE(log.Contains("RewardOnline is already defined"));
  EXPECT_TRUE(log.Contains("not a whole number; 0 is used"));
}

TEST_F(CsvTableTest, MissingColumns) {
  spire::LogCapture log;
  WriteTable("Data/Achievements.csv", "ID,Type,Target\n1,3,5\n2,3,7\n");
  CTblAchievements& table = CTblAchievements::Instance();
  table.LoadAsync("Data/Achievements.csv", true);
  ASSERT_EQ(table.Data.size(), 2u);
  EXPECT_EQ(table.GetValue(2)->ParentID, 0);              // an absent column reads as 0
  EXPECT_EQ(log.Count("has no column \"ParentID\""), 1);  // once per load, not per row

  // What a missing column does depends on the table: achievements fall back to 0, but without a
  // Key column no config row can be stored.
  WriteTable("Data/Config.csv", "Name,Value\nA,1\n");
  config.LoadAsync("Data/Config.csv", true);
  EXPECT_TRUE(config.keyValues.empty());
  EXPECT_TRUE(log.Contains("has no column \"Key\""));
}

TEST_F(CsvTableTest, OtherTables) {
  WriteTable("Data/Rank.csv", "Name,Nation\nAda,UK\nLi,CN\n");
  WriteTable("Data/Train.csv", "TrainLevel,CoinCost,AddMaxLife\n1,100,5\n2,250,10\n");
  CTblRankPlayer& rank = CTblRankPlayer::Instance();
  CTblTrain& train = CTblTrain::Instance();
  EXPECT_TRUE(rank.LoadAsync("Data/Rank.csv", true));
  EXPECT_TRUE(train.LoadAsync("Data/Train.csv", true));
  ASSERT_EQ(rank.Data.size(), 2u);
  // Rank rows are reached by position from 0, so index 1 is the second row. Train rows are looked
  // up by their TrainLevel.
  EXPECT_EQ(rank.Data[1].Name, "Li");
  EXPECT_EQ(rank.Data[1].Nation, "CN");
  ASSERT_NE(train.GetValue(2), nullptr);
  EXPECT_EQ(train.GetValue(2)->CoinCost, 250);
  EXPECT_EQ(train.GetValue(3), nullptr);
  // The fixture's reset does not cover these two tables, so they are emptied by hand.
  rank.Destroy();
  train.Destroy();
}

TEST_F(CsvTableTest, PlatformKeysAndMoreGames) {
  struct Case {
    spire::RuntimePlatform platform;
    const char* key;
  };
  WriteTable("Data/Config.csv",
             "Key,Value\nMoreGamesUrl,https://a.example/d\nMoreGamesUrl_Android,https://a.example/a\n"
             "MoreGamesUrl_iOS,https://a.example/i\n");
  config.LoadAsync("Data/Config.csv", true);
  // MoreGames then just leaves the address in LastOpenedURL and no browser starts. The three
  // addresses differ, so a wrong key would show.
  spire::Application::SetUrlOpeningEnabled(false);
  for (Case c : {Case{spire::RuntimePlatform::Desktop, "MoreGamesUrl"},
                 Case{spire::RuntimePlatform::Android, "MoreGamesUrl_Android"},
                 Case{spire::RuntimePlatform::IOS, "MoreGamesUrl_iOS"}}) {
    spire::Application::SetPlatformForTesting(c.platform);
    EXPECT_EQ(UtilityV2::GetKeyByPlatform("MoreGamesUrl"), c.key);
    UtilityV2::MoreGames();
    EXPECT_EQ(spire::Application::LastOpenedURL(), config.GetValue(c.key));
  }
}

TEST_F(CsvTableTest, ShippedTablesLoad) {
  // From here on paths resolve in the shipped assets folder; TearDown puts the previous root back.
  spire::Resources::SetRoot(SPIRE_ASSETS_DIR);
  spire::LogCapture log;
  ASSERT_TRUE(config.LoadAsync(CTblConfig::kFileName, true));
  EXPECT_GT(config.GetInt("RewardOnline"), 0);
  for (const char* key : {"MoreGamesUrl", "MoreGamesUrl_Android", "MoreGamesUrl_iOS"}) {
    // Searching backwards from position 0 can match only at the start, so 0 means the prefix is
    // there. A missing key yields "", finds nothing and fails.
    EXPECT_EQ(config.GetValue(key).rfind("https://", 0), 0u) << key;
  }
  CTblAchievements& table = CTblAchievements::Instance();
  ASSERT_TRUE(table.LoadAsync(CTblAchievements::kFileName, true));
  EXPECT_FALSE(log.Contains("ERR")) << "the shipped tables load without errors";
  EXPECT_FALSE(log.Contains("could not"));

  // Chains over every type; each reachable over 36 levels and the endless mode, each step of a
  // chain asking for more than the step before it, with a reward.
  std::set<EAchievementType> types;
  for (const auto& [id, a] : table.Data) {
    types.insert(a.Type);
    EXPECT_GT(a.Target, 0) << id;
    EXPECT_GT(a.RewardAmount, 0) << id;
    // GameData::AddItem changes no balance for Food, so such a reward would give the player
    // nothing.
    EXPECT_NE(a.RewardItem, EItemType::Food) << id;
    if (a.Type == EAchievementType::Level) {
      EXPECT_LE(a.Target, GameData::TotalLevel) << id;
    }
    if (a.Type == EAchievementType::Height) {
      // Each level is worth 10 units of height, so 36 levels put the ceiling at 360.
      EXPECT_LE(a.Target, GameData::TotalLevel * 10) << id;
    }
    // A ParentID of 0 marks the start of a chain. Since targets must fall strictly from child to
    // parent, a chain that passes cannot loop.
    if (a.ParentID != 0) {
      const SAchievement* parent = table.GetValue(a.ParentID);
      ASSERT_NE(parent, nullptr) << id;
      EXPECT_EQ(parent->Type, a.Type) << id;
      EXPECT_LT(parent->Target, a.Target) << id;
    }
  }
  EXPECT_EQ(types.size(), 4u);
}

}  // namespace
