/*
 * Checks the PlayerPrefs store on real files: typed values, survival of a sudden kill, replacement
 * of a corrupt file and the fallback to memory. PlayerPrefs is one store for the whole process, so
 * a test points it at a file in its own temporary folder, and TearDown points it back to memory.
 * Closing and opening again, or writing from a killed child process, separates what reached the
 * disk from what was just in memory.
 */
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>
#include <fstream>

using namespace spire;
namespace fs = std::filesystem;

namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test runs at the same time out of each other's
    // folders.
    dir_ = fs::temp_directory_path() / ("spire-prefs-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = (dir_ / "prefs.db").string();
  }
  void TearDown() override {
    // Releases the database file before its folder is deleted.
    PlayerPrefs::OpenInMemory();
    fs::remove_all(dir_);
  }
  fs::path dir_;
  std::string path_;
};

}  // namespace

TEST_F(PreferencesTest, TypedValuesDefaultsAndDeletion) {
  ASSERT_TRUE(PlayerPrefs::Open(path_));
  EXPECT_FALSE(PlayerPrefs::HasKey("coin"));
  EXPECT_EQ(PlayerPrefs::GetInt("coin", 7), 7);
  PlayerPrefs::SetInt("coin", 120);
  PlayerPrefs::SetFloat("maxHeight", 57.5f);
  PlayerPrefs::SetString("Language", "English");
  EXPECT_EQ(PlayerPrefs::GetInt("coin"), 120);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("maxHeight"), 57.5f);
  EXPECT_EQ(PlayerPrefs::GetString("Language"), "English");
  EXPECT_EQ(PlayerPrefs::GetInt("maxHeight", -1), -1);  // a float key is not an int
  PlayerPrefs::SetString("coin", "text");               // a key may change its type
  EXPECT_EQ(PlayerPrefs::GetString("coin"), "text");
  PlayerPrefs::DeleteKey("coin");
  EXPECT_FALSE(PlayerPrefs::HasKey("coin"));
  PlayerPrefs::Save();
  PlayerPrefs::Close();

  ASSERT_TRUE(PlayerPrefs::Open(path_));
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("maxHeight"), 57.5f);
  EXPECT_FALSE(PlayerPrefs::HasKey("coin"));
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("Language"));
}

TEST_F(PreferencesTest, ValuesSurviveAKillRightAfterTheSet) {
  // The writes happen in a child so that the kill does not end the test run itself.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Log::SetStderr(false);
    PlayerPrefs::Open(path_);
    for (int i = 0; i < 50; ++i) PlayerPrefs::SetInt("key" + std::to_string(i), i * 3);
    PlayerPrefs::SetString("last", "written just before the kill");
    ::raise(SIGKILL);  // no Save, no Close, no destructors
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Confirms that the child died from a signal. A normal exit would not show that the values
  // survive without a clean shutdown.
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_TRUE(PlayerPrefs::Open(path_));
  // The last pass of the loop stored 49 * 3 = 147.
  EXPECT_EQ(PlayerPrefs::GetInt("key49", -1), 147);
  EXPECT_EQ(PlayerPrefs::GetString("last"), "written just before the kill");
}

TEST_F(PreferencesTest, ACorruptFileIsReportedMovedAsideAndReplaced) {
  {
    std::ofstream(path_, std::ios::binary)
        << "this is not an SQLite database, just some bytes that look wrong";
  }
  LogCapture log;
  ASSERT_TRUE(PlayerPrefs::Open(path_));
  EXPECT_TRUE(log.Contains("is not a readable store"));
  EXPECT_TRUE(fs::exists(path_ + ".corrupt-1"));  // the old bytes are kept for inspection
  std::ifstream kept(path_ + ".corrupt-1");
  std::string content((std::istreambuf_iterator<char>(kept)), {});
  // rfind with position 0 can match only at the very start, so this tests the prefix.
  EXPECT_EQ(content.rfind("this is not an SQLite database", 0), 0u);
  EXPECT_FALSE(PlayerPrefs::HasKey("anything"));
  PlayerPrefs::SetInt("fresh", 1);
  PlayerPrefs::Close();
  // Opens the replacement a second time to show that it is a working file and not a store in
  // memory.
  ASSERT_TRUE(PlayerPrefs::Open(path_));
  EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
}

TEST_F(PreferencesTest, AnUnusableFolderFallsBackToMemory) {
  LogCapture log;
  // A regular file stands where the path needs a folder, so the open fails even for a user whom
  // permission bits do not stop.
  fs::path blocker = dir_ / "file";
  std::ofstream(blocker) << "x";
  EXPECT_FALSE(PlayerPrefs::Open((blocker / "prefs.db").string()));
  PlayerPrefs::SetInt("coin", 3);  // still usable for this run
  EXPECT_EQ(PlayerPrefs::GetInt("coin"), 3);
}
