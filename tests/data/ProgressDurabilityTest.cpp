// The progress store's operations on a real file: pairs of keys commit together, and a write
// the file refuses is reported to the caller.

#include "StoreFaults.h"

#include "data/GameData.h"
#include "data/PlayerPrefsX.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"

#include <gtest/gtest.h>

using spire::PlayerPrefs;
using spire::testing::RawStore;
using spire::testing::RunInChild;
using spire::testing::ScratchFolder;

namespace {

class ProgressDurability : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(PlayerPrefs::Open(folder.path));
    PlayerPrefs::SetInt("coin", 40);
    PlayerPrefs::SetInt("totalCoin", 100);
    PlayerPrefs::Close();
  }
  void TearDown() override { PlayerPrefs::OpenInMemory(); }
  ScratchFolder folder{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

}  // namespace

TEST_F(ProgressDurability, AKillBetweenTheTwoWritesOfAddCoinLeavesBothAsTheyWere) {
  int killed = RunInChild({}, [&] {
    spire::Log::SetStderr(false);
    PlayerPrefs::Open(folder.path);
    GameData::Instance().Load();
    PlayerPrefs::SetWriteObserver([](const std::string& key) {
      if (key == "totalCoin") ::raise(SIGKILL);  // "coin" is already written
    });
    GameData::Instance().AddCoin(5);
    return 0;
  });
  ASSERT_EQ(killed, 128 + SIGKILL);
  ASSERT_TRUE(PlayerPrefs::Open(folder.path));
  EXPECT_EQ(PlayerPrefs::GetInt("coin"), 40);
  EXPECT_EQ(PlayerPrefs::GetInt("totalCoin"), 100);

  GameData& data = GameData::Instance();
  data.Load();
  data.AddCoin(5);
  PlayerPrefs::Close();
  ASSERT_TRUE(PlayerPrefs::Open(folder.path));
  EXPECT_EQ(PlayerPrefs::GetInt("coin"), 45);
  EXPECT_EQ(PlayerPrefs::GetInt("totalCoin"), 105);
}

TEST_F(ProgressDurability, ARefusedArrayWriteIsReported) {
  ASSERT_TRUE(PlayerPrefs::Open(folder.path));
  EXPECT_TRUE(Brenvik::Core::PlayerPrefsX::SetIntArray("achievementClaimList", {3}));
  {
    RawStore other(folder.path);
    ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));  // another program holds the write lock
    spire::LogCapture log;
    EXPECT_FALSE(Brenvik::Core::PlayerPrefsX::SetIntArray("achievementClaimList", {3, 7}));
    EXPECT_TRUE(log.Contains("refused"));
    other.Exec("ROLLBACK");
  }
  PlayerPrefs::Close();  // the refused write is committed once the lock is gone
  ASSERT_TRUE(PlayerPrefs::Open(folder.path));
  EXPECT_EQ(Brenvik::Core::PlayerPrefsX::GetIntArray("achievementClaimList"),
            (std::vector<std::int32_t>{3, 7}));
}
