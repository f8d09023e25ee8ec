// The preferences file under faults: whatever happens to the file, the progress on disk stays
// intact, and only a file SQLite calls corrupt is ever moved aside (with its log).

#include "StoreFaults.h"

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace spire;
using spire::testing::ChildOptions;
using spire::testing::RawStore;
using spire::testing::RunInChild;
using spire::testing::ScratchFolder;
namespace fs = std::filesystem;

namespace {

// PlayerPrefs is shared by the whole process, so the fixture sets its retry interval before a test
// and takes it off the test's file afterwards.
class StoreFault : public ::testing::Test {
 protected:
  // With no waiting time between retries, a test can release a lock and have the store tried again
  // at once.
  void SetUp() override { PlayerPrefs::SetRetrySeconds(0); }
  void TearDown() override {
    // Lets go of the file before the folder member is destroyed, which happens after TearDown.
    PlayerPrefs::OpenInMemory();
    PlayerPrefs::SetRetrySeconds(3);
  }
  // A store holding some progress, closed.
  void WriteProgress() {
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(PlayerPrefs::Open(folder.path));
    PlayerPrefs::SetInt("coin", 250);
    PlayerPrefs::SetInt("totalCoin", 900);
    PlayerPrefs::Close();
  }
  // Reopens the store normally and checks the progress of WriteProgress.
  void ExpectProgressIntact() {
    ASSERT_TRUE(PlayerPrefs::Open(folder.path));
    // The default of -1 differs from the stored values, so a lost key cannot pass for a kept one.
    EXPECT_EQ(PlayerPrefs::GetInt("coin", -1), 250);
    EXPECT_EQ(PlayerPrefs::GetInt("totalCoin", -1), 900);
    PlayerPrefs::Close();
  }
  // Named after the running test, so the tests do not share files.
  ScratchFolder folder{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

// In a child: the store cannot be used, so it runs in memory and reports the write it cannot
// keep. Exit codes name what went wrong.
int UseAStoreThatCannotTakeWrites(const std::string& path) {
  Log::SetStderr(false);
  PlayerPrefs::SetRetrySeconds(0);
  bool opened = PlayerPrefs::Open(path);
  // An open that fails is accepted, since the store then works from memory. One that succeeds has
  // to show the stored 250, even if that still sits in the log.
  if (opened && PlayerPrefs::GetInt("coin", -1) != 250) return 10;  // opened, but lost the progress
  if (PlayerPrefs::SetInt("coin", 1)) return 11;                    // claimed a write it could not make
  if (PlayerPrefs::GetInt("coin", -1) != 1) return 12;              // the game must still see it
  return 0;
}

}  // namespace

TEST_F(StoreFault, AStoreThatCannotBeWrittenIsLeftAsItIs) {
  struct Case {
    const char* name;
    std::function<void(ScratchFolder&)> fault;
    ChildOptions child;
  };
  const Case cases[] = {
      {"read-only folder",
       [](ScratchFolder& f) {
         fs::permissions(f.path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         // Without write access to the folder, SQLite cannot create its log files beside the
         // database. The read and search bits stay, so the file can still be found.
         fs::permissions(f.dir, fs::perms::all & ~(fs::perms::owner_write | fs::perms::group_write |
                                                   fs::perms::others_write));
       },
       {true, -1}},
      {"unreadable file", [](ScratchFolder& f) { fs::permissions(f.path, fs::perms::none); }, {true, -1}},
      {"full disk with committed writes in the log",
       [](ScratchFolder& f) {
         // The progress is committed to the log and never checkpointed: the game was killed.
         fs::remove(f.path);
         // The kill has to happen in a child process. A normal close would let SQLite copy the log
         // into the database and remove it, and then the case would no longer test a log that
         // holds the progress.
         int killed = RunInChild({}, [&] {
           Log::SetStderr(false);
           PlayerPrefs::Open(f.path);
           PlayerPrefs::SetInt("coin", 250);
           PlayerPrefs::SetInt("totalCoin", 900);
           ::raise(SIGKILL);
           // Not reached; it gives the lambda its int return type.
           return 0;
         });
         ASSERT_EQ(killed, 128 + SIGKILL);
         // Makes sure the log really holds something; with an empty log the case would prove
         // nothing.
         ASSERT_GT(fs::file_size(f.path + "-wal"), 0u);
       },
       {false, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder.Remove();
    fs::create_directories(folder.dir);
    // Starts the case from a new, writable folder, so that the permissions and files of the case
    // before do not affect it.
    fs::permissions(folder.dir, fs::perms::all);
    WriteProgress();
    c.fault(folder);
    // Listed after the fault, because the fault itself may change which files exist.
    std::vector<std::string> before = folder.Files();
    EXPECT_EQ(RunInChild(c.child, [&] { return UseAStoreThatCannotTakeWrites(folder.path); }), 0);
    // Has to come before the reopening below, which needs normal access to the folder and the
    // file.
    folder.RestorePermissions();
    EXPECT_EQ(folder.Files(), before) << "nothing moved aside, nothing deleted";
    ExpectProgressIntact();
  }
}

TEST_F(StoreFault, AStoreLockedLongerThanTheBusyTimeoutIsTriedAgainAndLosesNothing) {
  WriteProgress();
  std::vector<std::string> before;
  {
    RawStore other(folder.path);
    ASSERT_TRUE(other.Exec("PRAGMA locking_mode=EXCLUSIVE"));
    // In exclusive locking mode SQLite keeps its lock after the COMMIT, until the connection
    // closes at the end of this block. The update changes no value; it is there to take the lock.
    ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE; UPDATE prefs SET value = value; COMMIT"));
    before = folder.Files();
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Open(folder.path));
    EXPECT_TRUE(log.Contains("left untouched"));
    EXPECT_FALSE(log.Contains("moved it"));
    // The file holds 250, so the default of 0 shows that the store started empty in memory.
    EXPECT_EQ(PlayerPrefs::GetInt("coin", 0), 0) << "nothing read";
    EXPECT_FALSE(PlayerPrefs::SetInt("coin", 5)) << "kept in memory only";
    EXPECT_FALSE(PlayerPrefs::SetInt("tutorialCompleted", 1));
    EXPECT_EQ(folder.Files(), before) << "nothing moved aside, nothing deleted";
  }
  // The lock has gone: the next read of the progress finds it all.
  ASSERT_TRUE(PlayerPrefs::Retry());
  EXPECT_EQ(PlayerPrefs::GetInt("coin"), 250) << "the file wins over what was set meanwhile";
  EXPECT_EQ(PlayerPrefs::GetInt("tutorialCompleted"), 1) << "a key the file lacked is kept";
  PlayerPrefs::Close();
  ExpectProgressIntact();
  ASSERT_TRUE(PlayerPrefs::Open(folder.path));
  // Read after a reopen, so the key set during the lock did reach the file and was not just kept
  // in memory.
  EXPECT_EQ(PlayerPrefs::GetInt("tutorialCompleted"), 1);
}

TEST_F(StoreFault, AWriteLockHeldElsewhereDelaysWritesWithoutLosingThem) {
  WriteProgress();
  ASSERT_TRUE(PlayerPrefs::Open(folder.path));
  {
    RawStore other(folder.path);
    // Takes SQLite's write lock without writing. The store is already open and has read its
    // values, so only its writes are held up.
    ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));
    EXPECT_FALSE(PlayerPrefs::SetInt("coin", 300)) << "refused, and reported";
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 300);
    EXPECT_FALSE(PlayerPrefs::OnDisk());
    other.Exec("ROLLBACK");
  }
  // Writes the value still waiting in memory. The newer 300 replaces the 250 on disk, unlike after
  // a failed open, where the file wins.
  PlayerPrefs::Save();
  EXPECT_TRUE(PlayerPrefs::OnDisk());
  PlayerPrefs::Close();
  ASSERT_TRUE(PlayerPrefs::Open(folder.path));
  EXPECT_EQ(PlayerPrefs::GetInt("coin"), 300);
  EXPECT_EQ(PlayerPrefs::GetInt("totalCoin"), 900);
}

TEST_F(StoreFault, ACorruptFileIsMovedAsideWithItsLog) {
  {
    // The unnamed stream closes at the end of the statement, so the bytes are in the file before
    // Open reads it.
    std::ofstream(folder.path, std::ios::binary)
        << "not a database at all, but long enough to be read as one";
  }
  { std::ofstream(folder.path + "-wal", std::ios::binary) << "a log that may hold committed writes"; }
  LogCapture log;
  ASSERT_TRUE(PlayerPrefs::Open(folder.path));
  EXPECT_TRUE(log.Contains("moved it to"));
  // The log keeps its "-wal" ending after the new database name, the name under which SQLite looks
  // for it, so the pair still belongs together.
  ASSERT_TRUE(fs::exists(folder.path + ".corrupt-1-wal"));
  std::ifstream kept(folder.path + ".corrupt-1-wal");
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), {}), "a log that may hold committed writes");
  EXPECT_TRUE(PlayerPrefs::SetInt("fresh", 1));
}

TEST_F(StoreFault, TextsKeepTheirFullLengthAndRowsWithoutAKeyAreSkipped) {
  {
    RawStore raw(folder.path);
    // SQLite allows NULL in a TEXT primary key, which is how a row without a key can exist. Type 0
    // marks an integer, as the read of "coin" below shows.
    ASSERT_TRUE(raw.Exec("CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)"));
    ASSERT_TRUE(raw.Exec("INSERT INTO prefs VALUES (NULL, 0, 5), ('coin', 0, 7)"));
  }
  LogCapture log;
  ASSERT_TRUE(PlayerPrefs::Open(folder.path));
  EXPECT_TRUE(log.Contains("without a key"));
  EXPECT_EQ(PlayerPrefs::GetInt("coin"), 7);
  // The length is given because the constructor would otherwise stop at the NUL: 6 + 1 + 5 = 12
  // characters.
  const std::string withNul("before\0after", 12);
  EXPECT_TRUE(PlayerPrefs::SetString("name", withNul));
  PlayerPrefs::Close();
  ASSERT_TRUE(PlayerPrefs::Open(folder.path));
  EXPECT_EQ(PlayerPrefs::GetString("name"), withNul);
}

TEST_F(StoreFault, ABatchCommitsTogetherOrNotAtAll) {
  WriteProgress();
  int killed = RunInChild({}, [&] {
    Log::SetStderr(false);
    PlayerPrefs::Open(folder.path);
    // Holds the write back until the batch ends. Without it, the kill would leave the new coin of
    // 260 beside the old total of 900.
    PlayerPrefs::Batch batch;
    PlayerPrefs::SetInt("coin", 260);
    ::raise(SIGKILL);  // before the second write of the pair
    return 0;
  });
  ASSERT_EQ(killed, 128 + SIGKILL);
  ExpectProgressIntact();
  ASSERT_TRUE(PlayerPrefs::Open(folder.path));
  {
    PlayerPrefs::Batch batch;
    PlayerPrefs::SetInt("coin", 260);
    PlayerPrefs::SetInt("totalCoin", 910);
    EXPECT_FALSE(PlayerPrefs::OnDisk()) << "staged until the batch ends";
  }
  // The batch has gone out of scope, and its end committed both values together.
  EXPECT_TRUE(PlayerPrefs::OnDisk());
}
