/*
 * Checks the rules of the player's progress by comparing the fields of the GameData singleton with
 * what reaches PlayerPrefs. Load fills the fields from the store and derives some of them; most of
 * the changing methods update a field and write it back at once, and the tests pin down which do
 * not. The fixture gives every test an empty in-memory store and assigns a fresh GameData over the
 * same object. Fields can therefore be set directly, without Load, to reach states that Load would
 * not produce.
 */
#include "DataTestSupport.h"
#include "ScenarioHarness.h"

#include "data/PlayerPrefsX.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <climits>
#include <set>

namespace {

using spire::PlayerPrefs;

// What the analytics hook of a scene heard, read from its debug lines.
class AnalyticsLines {
 public:
  // The events are debug lines, so the log level has to let them through before any of them is
  // counted.
  AnalyticsLines() { spire::Log::SetLevel(spire::LogLevel::Debug); }
  ~AnalyticsLines() { spire::Log::SetLevel(before_); }
  // Counts lines by a piece of text, so "analytics: level up" also matches a line that goes on
  // with a number.
  int Count(std::string_view event) const { return log_.Count(event); }

 private:
  // Declared first because members are initialised in order: the old level is read before the
  // constructor body changes it. In reverse order, the capture ends before the scene is torn down.
  spire::LogLevel before_ = spire::Log::Level();
  spire::testing::ScenarioHarness world_;  // the hook lives in a scene
  spire::LogCapture log_;
};

class GameDataTest : public datatest::DataTest {
 protected:
  // Stays valid across the fixture's resets, since they assign to the instance and do not replace
  // it.
  GameData& data = GameData::Instance();
};

TEST_F(GameDataTest, FreshInstall) {
  data.Load();
  EXPECT_EQ(data.coin, 0);
  EXPECT_EQ(data.ticket, 0);
  EXPECT_EQ(data.maxLife, 10);
  EXPECT_EQ(data.levelCompeleted, 0);
  EXPECT_EQ(data.levelSelected, 1);
  EXPECT_EQ(data.maxHeight, 0.0f);
  // With no stored rank the draw is centred on 0, and its lower half is cut off, which leaves 0 to
  // 9.
  EXPECT_GE(data.rank, 0);
  EXPECT_LT(data.rank, 10);
  ASSERT_TRUE(data.HeroUnlockList);
  EXPECT_EQ(*data.HeroUnlockList, (std::vector<std::int32_t>{0}));
  ASSERT_TRUE(data.achievementClaimList);
  EXPECT_TRUE(data.achievementClaimList->empty());
  EXPECT_EQ(data.gameMode, EGameMode::Levels);
  EXPECT_FALSE(data.TutorialCompleted());
}

// Before Load the lists are absent, which is not the same as empty. The Has methods must answer
// false without reaching into them.
TEST_F(GameDataTest, BeforeLoadTheListsDoNotExist) {
  EXPECT_FALSE(data.HeroUnlockList);
  EXPECT_FALSE(data.achievementClaimList);
  EXPECT_FALSE(data.HasUnlockHero(0));
  EXPECT_FALSE(data.HasAchievementClaimed(1));
  EXPECT_EQ(data.gameMode, EGameMode::Levels);
}

TEST_F(GameDataTest, LoadReadsStoredValuesAndDerivesLevelAndHeight) {
  PlayerPrefs::SetInt("coin", 120);
  PlayerPrefs::SetInt("ticket", 4);
  PlayerPrefs::SetInt("maxLife", 25);
  PlayerPrefs::SetInt("watchAds", 3);
  PlayerPrefs::SetInt("playTimes", 9);
  PlayerPrefs::SetInt("playTimes_Infinite", 2);
  PlayerPrefs::SetInt("totalCoin", 500);
  PlayerPrefs::SetInt("totalTicket", 6);
  PlayerPrefs::SetInt("levelCompeleted", 7);
  // The stored 500 is a decoy: the height is derived from the level as 7 * 10 = 70, and the
  // selected level is 7 + 1 = 8.
  PlayerPrefs::SetFloat("maxHeight", 500.0f);  // never consulted by Load
  PlayerPrefs::SetInt("HeroSelected", 2);
  // The two lists are stored differently: heroes as text split by semicolons, claims in the
  // PlayerPrefsX array encoding.
  PlayerPrefs::SetString("HeroUnlockList", "0;2;5");
  Brenvik::Core::PlayerPrefsX::SetIntArray("achievementClaimList", {101, 401});
  data.gameMode = EGameMode::Infinite;
  data.isAdReady = true;

  data.Load();
  EXPECT_EQ(data.coin, 120);
  EXPECT_EQ(data.ticket, 4);
  EXPECT_EQ(data.maxLife, 25);
  EXPECT_EQ(data.watchAds, 3);
  EXPECT_EQ(data.playTimes, 9);
  EXPECT_EQ(data.playTimes_Infinite, 2);
  EXPECT_EQ(data.totalCoin, 500);
  EXPECT_EQ(data.totalTicket, 6);
  EXPECT_EQ(data.levelCompeleted, 7);
  EXPECT_EQ(data.levelSelected, 8);
  EXPECT_EQ(data.maxHeight, 70.0f);
  EXPECT_EQ(data.HeroSelected, 2);
  EXPECT_EQ(*data.HeroUnlockList, (std::vector<std::int32_t>{0, 2, 5}));
  EXPECT_TRUE(data.HasAchievementClaimed(401));
  EXPECT_FALSE(data.HasAchievementClaimed(402));
  EXPECT_EQ(data.gameMode, EGameMode::Infinite);  // not stored: survives Load
  EXPECT_TRUE(data.isAdReady);
}

TEST_F(GameDataTest, RankIsDrawnAroundTheStoredRank) {
  struct Case {
    int stored, low, high;  // high exclusive
  };
  // The window runs from stored - 10 up to but not including stored + 10, kept within 0 and
  // INT_MAX. For 5 that gives 0 to 14; for INT_MAX the upper end stays put, because adding 10
  // would overflow.
  for (Case c : {Case{0, 0, 10}, Case{5, 0, 15}, Case{30, 20, 40}, Case{INT_MAX, INT_MAX - 10, INT_MAX}}) {
    PlayerPrefs::SetInt("rank", c.stored);
    spire::Random::InitState(7);
    std::set<int> seen;
    // Load must not store the rank it drew, or the window would wander off over 400 rounds. With
    // at most 20 values in the window, that many draws are plenty to hit the lower bound.
    for (int i = 0; i < 400; ++i) {
      data.Load();
      ASSERT_GE(data.rank, c.low) << c.stored;
      ASSERT_LT(data.rank, c.high) << c.stored;
      seen.insert(data.rank);
    }
    EXPECT_GT(seen.size(), 5u) << "the rank is drawn anew at every Load";
    EXPECT_TRUE(seen.count(c.low)) << "the lower bound is inclusive";
  }
}

TEST_F(GameDataTest, HeroUnlockListSkipsPiecesThatAreNotNumbers) {
  // A piece that fails is dropped by itself: "0;x;;3" splits into 0, x, an empty piece and 3, and
  // keeps 0 and 3. Blanks around a number are allowed. Empty text gives no heroes, whereas a
  // missing key gives hero 0.
  for (auto [stored, expected] : std::vector<std::pair<std::string, std::vector<std::int32_t>>>{
           {"", {}}, {"0;x;;3", {0, 3}}, {"4;", {4}}, {" 7 ;-2", {7, -2}}, {"99999999999;1", {1}}}) {
    PlayerPrefs::SetString("HeroUnlockList", stored);
    data.Load();
    EXPECT_EQ(*data.HeroUnlockList, expected) << "stored \"" << stored << "\"";
  }
}

TEST_F(GameDataTest, UpdateLevelCompleted) {
  AnalyticsLines analytics;

  data.levelCompeleted = 5;
  data.levelSelected = 3;  // replaying an old level
  data.UpdateLevelCompleted();
  EXPECT_EQ(data.levelCompeleted, 5);
  EXPECT_FALSE(PlayerPrefs::HasKey("levelCompeleted"));
  EXPECT_EQ(analytics.Count("analytics: level up"), 0);

  data.levelSelected = 5;  // equal: also a replay
  data.UpdateLevelCompleted();
  EXPECT_EQ(data.levelCompeleted, 5);

  // Starts below 6 * 10 = 60, so completing level 6 has to raise the height as well and store both
  // values.
  data.maxHeight = 50;
  data.levelSelected = 6;
  data.UpdateLevelCompleted();
  EXPECT_EQ(data.levelCompeleted, 6);
  EXPECT_EQ(PlayerPrefs::GetInt("levelCompeleted"), 6);
  EXPECT_EQ(data.maxHeight, 60.0f);
  EXPECT_EQ(PlayerPrefs::GetFloat("maxHeight"), 60.0f);
  // The capture spans all three calls, so a count of 1 also confirms that the second replay stayed
  // silent.
  EXPECT_EQ(analytics.Count("analytics: level up"), 1);
  EXPECT_EQ(analytics.Count("analytics: level up 5"), 1);  // the previous level
}

TEST_F(GameDataTest, SetHeightKeepsTheBest) {
  data.maxHeight = 40;
  data.SetHeight(40);  // equal: nothing is written
  EXPECT_FALSE(PlayerPrefs::HasKey("maxHeight"));
  data.SetHeight(35.5f);
  EXPECT_EQ(data.maxHeight, 40.0f);
  data.SetHeight(41.25f);
  EXPECT_EQ(data.maxHeight, 41.25f);
  EXPECT_EQ(PlayerPrefs::GetFloat("maxHeight"), 41.25f);
  // Comparisons with NaN are false, so it does not count as higher and the best height survives.
  data.SetHeight(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(data.maxHeight, 41.25f);
}

TEST_F(GameDataTest, CoinsAndTickets) {
  data.Load();
  data.AddCoin(0);  // writes both keys with unchanged values
  EXPECT_TRUE(PlayerPrefs::HasKey("coin"));
  EXPECT_TRUE(PlayerPrefs::HasKey("totalCoin"));
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(PlayerPrefs::GetInt("coin", -1), 0);

  // Empties the store but not the fields, so any key found below must come from the calls with
  // negative amounts.
  PlayerPrefs::DeleteAll();
  data.AddCoin(-5);  // ignored, nothing written
  data.SubCoin(-5);
  data.AddTicket(-1);
  data.SubTicket(-1);
  EXPECT_FALSE(PlayerPrefs::HasKey("coin"));
  EXPECT_FALSE(PlayerPrefs::HasKey("totalCoin"));
  EXPECT_FALSE(PlayerPrefs::HasKey("ticket"));
  EXPECT_EQ(data.coin, 0);

  data.AddCoin(30);
  // 30 - 50 leaves -20, while totalCoin stays at 30 because it counts gains and is not reduced by
  // spending.
  data.SubCoin(50);  // no lower bound: the callers check first
  EXPECT_EQ(data.coin, -20);
  EXPECT_EQ(data.totalCoin, 30);
  EXPECT_EQ(PlayerPrefs::GetInt("coin"), -20);
  EXPECT_EQ(PlayerPrefs::GetInt("totalCoin"), 30);

  data.AddTicket(3);
  data.SubTicket(1);
  EXPECT_EQ(data.ticket, 2);
  EXPECT_EQ(data.totalTicket, 3);
  EXPECT_EQ(PlayerPrefs::GetInt("ticket"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("totalTicket"), 3);

  EXPECT_TRUE(data.ChangeCoin(-100, false));
  EXPECT_EQ(PlayerPrefs::GetInt("coin"), -120);
  EXPECT_TRUE(data.ChangeCoin(70, true));
  EXPECT_EQ(data.coin, -50);
  EXPECT_EQ(data.totalCoin, 30);  // ChangeCoin is not a gain through AddCoin
}

TEST_F(GameDataTest, BalancesSaturateInsteadOfWrapping) {
  // Signed overflow is undefined in C++, so the sum must stop at the limit. The field is set
  // directly because Load would cut such a balance down to 999999999.
  data.coin = INT_MAX - 5;
  data.AddCoin(100);
  EXPECT_EQ(data.coin, INT_MAX);
  data.coin = INT_MIN + 5;
  data.SubCoin(100);
  EXPECT_EQ(data.coin, INT_MIN);
  data.maxLife = INT_MAX;
  data.AddMaxLife(1);
  EXPECT_EQ(data.maxLife, INT_MAX);
}

TEST_F(GameDataTest, SaveWritesTheHeroList) {
  data.Load();
  data.HeroSelected = 2;
  data.HeroUnlockList = std::vector<std::int32_t>{0, 2, 5};
  data.Save();
  EXPECT_EQ(PlayerPrefs::GetString("HeroUnlockList"), "0;2;5");
  EXPECT_EQ(PlayerPrefs::GetInt("HeroSelected"), 2);

  data.HeroUnlockList = std::vector<std::int32_t>{};
  data.Save();
  // The default "unset" proves that an empty text was really written. The key has to exist, since
  // Load takes a missing one to mean hero 0.
  EXPECT_EQ(PlayerPrefs::GetString("HeroUnlockList", "unset"), "");
  data.Load();
  EXPECT_TRUE(data.HeroUnlockList->empty());  // the empty text reads back as no heroes

  // UnlockHero stores the list itself, as no Save comes before the check.
  data.UnlockHero(3);
  data.UnlockHero(3);  // no duplicate test
  EXPECT_EQ(PlayerPrefs::GetString("HeroUnlockList"), "3;3");
  EXPECT_TRUE(data.HasUnlockHero(3));
  EXPECT_FALSE(data.HasUnlockHero(0));
}

// Load has not run, so there is no list to write. Leaving the key out matters: an empty text would
// read back as no heroes at all, not as the starting hero.
TEST_F(GameDataTest, SaveWithoutAListWritesOnlyTheSelection) {
  data.HeroSelected = 1;
  data.Save();
  EXPECT_EQ(PlayerPrefs::GetInt("HeroSelected"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("HeroUnlockList"));
}

// Each claim is stored at once and a repeat is appended again. HasAchievementClaimed asks just for
// membership, so the duplicate does not change its answer.
TEST_F(GameDataTest, ClaimAchievementRewardTwice) {
  SAchievement a;
  a.ID = 402;
  data.ClaimAchievementReward(a);  // creates the list when missing
  data.ClaimAchievementReward(a);
  EXPECT_TRUE(data.HasAchievementClaimed(402));
  EXPECT_EQ(Brenvik::Core::PlayerPrefsX::GetIntArray("achievementClaimList"),
            (std::vector<std::int32_t>{402, 402}));
  data.Load();
  EXPECT_TRUE(data.HasAchievementClaimed(402));
}

TEST_F(GameDataTest, CorruptClaimListReadsAsNothingClaimed) {
  spire::LogCapture log;
  PlayerPrefs::SetString("achievementClaimList", "garbage!");
  data.Load();
  // A claim list that cannot be decoded becomes an empty list, not an absent one, and Load carries
  // on.
  EXPECT_TRUE(data.achievementClaimList->empty());
  EXPECT_TRUE(log.Contains("Corrupt preference file for achievementClaimList"));
}

TEST_F(GameDataTest, AchievementProgressAndItems) {
  data.maxHeight = 69.9f;
  data.watchAds = 4;
  data.playTimes_Infinite = 2;
  data.levelCompeleted = 6;
  EXPECT_EQ(data.GetAchievementData(EAchievementType::Height), 69);  // truncated
  EXPECT_EQ(data.GetAchievementData(EAchievementType::WatchAds), 4);
  EXPECT_EQ(data.GetAchievementData(EAchievementType::PlayTimes_Infinite), 2);
  EXPECT_EQ(data.GetAchievementData(EAchievementType::Level), 6);
  EXPECT_EQ(data.GetAchievementData(static_cast<EAchievementType>(9)), 0);
  data.maxHeight = -3.7f;
  // Rounding down would give -4 here, so this tells truncation from flooring.
  EXPECT_EQ(data.GetAchievementData(EAchievementType::Height), -3);  // toward zero

  // Replaces the values set by hand above with those of an empty store, so maxLife is 10 again and
  // 15 more lives make 25.
  data.Load();
  data.AddItem(EItemType::Coin, 40);
  data.AddItem(EItemType::Ticket, 2);
  data.AddItem(EItemType::Life, 15);
  data.AddItem(EItemType::Food, 99);
  // Food and an unknown item kind are both ignored; the 99 must not turn up in any balance below.
  data.AddItem(static_cast<EItemType>(17), 99);
  EXPECT_EQ(data.coin, 40);
  EXPECT_EQ(data.ticket, 2);
  EXPECT_EQ(data.maxLife, 25);
  EXPECT_EQ(PlayerPrefs::GetInt("maxLife"), 25);
}

TEST_F(GameDataTest, CountersAndTutorialFlag) {
  {
    // The block ends this capture and its scene before the next log capture begins.
    AnalyticsLines analytics;
    data.AddWatchAds();
    EXPECT_EQ(analytics.Count("analytics: watch ads"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("watchAds"), 1);
  }

  data.AddPlayTimes_Infinite();
  EXPECT_EQ(PlayerPrefs::GetInt("playTimes_Infinite"), 1);
  EXPECT_EQ(data.AddPlayTimes(), 1);
  EXPECT_EQ(data.AddPlayTimes(), 2);
  EXPECT_FALSE(PlayerPrefs::HasKey("playTimes"));  // memory only

  spire::LogCapture log;
  // The log line shows the presence first and then the value, hence "True,0".
  PlayerPrefs::SetInt("tutorialCompleted", 0);  // presence is the flag, not the value
  EXPECT_TRUE(data.TutorialCompleted());
  EXPECT_TRUE(log.Contains("tutorialCompleted=True,0"));
}

TEST_F(GameDataTest, IsASingleton) {
  GameData::Instance().coin = 77;
  EXPECT_EQ(GameData::Instance().coin, 77);
  EXPECT_EQ(&GameData::Instance(), &Brenvik::Core::Singleton<GameData>::Instance());
}

}  // namespace

// Load clamps what it reads: completed levels to 0 up to TotalLevel, coins to 0 up to 999999999,
// tickets and lives to no less than 0. The last two cases sit exactly on a limit and must pass
// unchanged and without a log line.
TEST_F(GameDataTest, StoredValuesOutOfRangeAreClampedOnLoadWithOneLogLine) {
  struct Case {
    const char* key;
    int stored;
    int loaded;
  };
  const Case cases[] = {
      {"levelCompeleted", -5, 0},
      {"levelCompeleted", 37, GameData::TotalLevel},
      {"levelCompeleted", 2147483647, GameData::TotalLevel},
      {"coin", 2147483647, 999999999},
      {"coin", -40, 0},
      {"ticket", -2147483647 - 1, 0},
      {"maxLife", -10, 0},
      {"levelCompeleted", 36, 36},
      {"coin", 999999999, 999999999},
  };
  // Maps a store key to its field; a key that is not listed falls through to levelCompeleted, so a
  // new case for another field needs a line here.
  auto field = [](GameData& d, const std::string& key) -> std::int32_t& {
    if (key == "coin") return d.coin;
    if (key == "ticket") return d.ticket;
    if (key == "maxLife") return d.maxLife;
    return d.levelCompeleted;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + std::to_string(c.stored));
    // Clears the store as well as the fields, or the bad value of an earlier case would still be
    // there and be logged again.
    datatest::ResetDataState();
    PlayerPrefs::SetInt(c.key, c.stored);
    spire::LogCapture log;
    GameData& d = GameData::Instance();
    d.Load();
    EXPECT_EQ(field(d, c.key), c.loaded);
    EXPECT_EQ(log.Count("stored progress out of range"), c.stored == c.loaded ? 0 : 1);
    if (std::string(c.key) == "levelCompeleted") {
      // With all 36 levels completed this is 37, one past the last level.
      EXPECT_EQ(d.levelSelected, c.loaded + 1);  // a level the game has (or the one after the last)
    }
    // Load corrects memory alone, so a bad value left in the store is clamped again at the next
    // Load.
    EXPECT_EQ(PlayerPrefs::GetInt(c.key), c.stored);  // the store keeps what it had
  }
  // Several faults: still one line, naming each.
  datatest::ResetDataState();
  PlayerPrefs::SetInt("levelCompeleted", -1);
  PlayerPrefs::SetInt("coin", -1);
  spire::LogCapture log;
  GameData::Instance().Load();
  EXPECT_EQ(log.Count("stored progress out of range"), 1);
  // The faults are joined in one line, each with its stored and its corrected value, the level
  // before the coins.
  EXPECT_TRUE(log.Contains("levelCompeleted -1 -> 0, coin -1 -> 0"));
}
