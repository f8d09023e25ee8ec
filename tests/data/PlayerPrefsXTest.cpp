/*
 * Checks how PlayerPrefsX keeps an integer array in a single string preference, as Base64 text
 * with a type byte ahead of the elements. Some tests write an array and compare the raw string,
 * others plant a raw string and read it back. Data that cannot be read gives an empty array and a
 * log line.
 */
#include "data/PlayerPrefsX.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using Brenvik::Core::PlayerPrefsX;
using spire::PlayerPrefs;

class PlayerPrefsXTest : public ::testing::Test {
 protected:
  void SetUp() override { PlayerPrefs::OpenInMemory(); }
};

TEST_F(PlayerPrefsXTest, StoresTheDocumentedBlock) {
  EXPECT_TRUE(PlayerPrefsX::SetIntArray("list", {3, 7}));
  EXPECT_EQ(PlayerPrefs::GetString("list"), "AQMAAAAHAAAA");
  // An empty array still stores a block, which keeps it apart from an absent key and from an empty
  // string; the latter is reported as corrupt.
  EXPECT_TRUE(PlayerPrefsX::SetIntArray("empty", {}));
  EXPECT_EQ(PlayerPrefs::GetString("empty"), "AQ==");
  EXPECT_TRUE(PlayerPrefsX::SetIntArray("negative", {-1}));
  EXPECT_EQ(PlayerPrefs::GetString("negative"), "Af////8=");
}

TEST_F(PlayerPrefsXTest, ReadsStoredBlocks) {
  PlayerPrefs::SetString("list", "AQMAAAAHAAAA");
  EXPECT_EQ(PlayerPrefsX::GetIntArray("list"), (std::vector<std::int32_t>{3, 7}));
  PlayerPrefs::SetString("empty", "AQ==");
  EXPECT_TRUE(PlayerPrefsX::GetIntArray("empty").empty());
  // Covers both ends of the 32-bit range and the change of sign. The last value has four different
  // bytes, so a byte order that differs between writing and reading would show.
  const std::vector<std::int32_t> extremes = {INT_MIN, -1, 0, 1, INT_MAX, 0x01020304};
  PlayerPrefsX::SetIntArray("extremes", extremes);
  EXPECT_EQ(PlayerPrefsX::GetIntArray("extremes"), extremes);
}

TEST_F(PlayerPrefsXTest, AbsentKeyIsEmptyWithoutComplaint) {
  spire::LogCapture log;
  EXPECT_TRUE(PlayerPrefsX::GetIntArray("missing").empty());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PlayerPrefsXTest, RejectedDataIsEmptyAndLogged) {
  struct Case {
    const char* stored;
    const char* logged;
  };
  for (Case c : {Case{"AAMAAAA=", "k is not a Int32 array"},     // type byte 0 (Float)
                 Case{"AwMAAAA=", "k is not a Int32 array"},     // type byte 3 (String)
                 Case{"AQMA", "Corrupt preference file for k"},  // 3 bytes: half an element
                 Case{"", "Corrupt preference file for k"},      // empty block
                 Case{"not base64!", "Corrupt preference file for k"},
                 Case{"AQMAAAAHAAA", "Corrupt preference file for k"}}) {  // length not a multiple of 4
    // A new capture for each case, so the count covers this case's message alone.
    spire::LogCapture log;
    PlayerPrefs::SetString("k", c.stored);
    EXPECT_TRUE(PlayerPrefsX::GetIntArray("k").empty()) << c.stored;
    EXPECT_EQ(log.Count(c.logged), 1) << c.stored;
  }
}

TEST_F(PlayerPrefsXTest, KeyHoldingANumberIsCorrupt) {
  spire::LogCapture log;
  // The key exists but holds no string, so it is reported, unlike an absent key, which stays
  // silent.
  PlayerPrefs::SetInt("k", 5);
  EXPECT_TRUE(PlayerPrefsX::GetIntArray("k").empty());
  EXPECT_TRUE(log.Contains("Corrupt preference file for k"));
}

}  // namespace
