// The stored quality switches: defaults, refused values, hand-edited stores, run-only overrides.

#include "engine/core/Preferences.h"
#include "engine/core/QualitySettings.h"

#include <gtest/gtest.h>

namespace spire {
namespace {

// Opens the store in memory for each test. The checks for defaults and missing keys depend on it
// starting empty.
class QualitySettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { PlayerPrefs::OpenInMemory(); }
  // The overrides live outside the store, so opening a new one would not remove them; nullopt
  // does.
  void TearDown() override {
    QualitySettings::OverrideHighGraphics(std::nullopt);
    QualitySettings::OverrideFrameRateCap(std::nullopt);
  }
};

TEST_F(QualitySettingsTest, DefaultsAndStoredChoices) {
  EXPECT_TRUE(QualitySettings::HighGraphics());
  EXPECT_EQ(QualitySettings::FrameRateCap(), 60);
  QualitySettings::SetHighGraphics(false);
  EXPECT_TRUE(QualitySettings::SetFrameRateCap(0));
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(PlayerPrefs::GetInt(QualitySettings::kGraphicsQualityKey, -1), 0);
  EXPECT_FALSE(QualitySettings::HighGraphics());
  EXPECT_EQ(QualitySettings::FrameRateCap(), 0);
  // The stored cap is 0 at this point and not the default 60, so a refused value that reset the
  // setting would show.
  for (int refused : {-1, 1, 45, 120}) {
    EXPECT_FALSE(QualitySettings::SetFrameRateCap(refused)) << refused;
    EXPECT_EQ(QualitySettings::FrameRateCap(), 0) << "a refused cap leaves the stored one";
  }
}

TEST_F(QualitySettingsTest, TheSharperShadowLevelCountsAsHighAndSurvivesSwitchingOn) {
  PlayerPrefs::SetInt(QualitySettings::kGraphicsQualityKey, 2);
  EXPECT_TRUE(QualitySettings::HighGraphics());
  // Switching on must not lower a stored 2 to 1, because both count as high.
  QualitySettings::SetHighGraphics(true);
  EXPECT_EQ(QualitySettings::GraphicsLevel(), 2);
  QualitySettings::OverrideHighGraphics(false);
  EXPECT_EQ(QualitySettings::GraphicsLevel(), 0);
  QualitySettings::SetHighGraphics(false);
  QualitySettings::OverrideHighGraphics(true);
  EXPECT_EQ(QualitySettings::GraphicsLevel(), 1) << "high for the run over a stored low";
}

TEST_F(QualitySettingsTest, AHandEditedStoreReadsAsTheDefault) {
  PlayerPrefs::SetInt(QualitySettings::kGraphicsQualityKey, 7);
  PlayerPrefs::SetInt(QualitySettings::kFrameRateCapKey, 1000);
  EXPECT_TRUE(QualitySettings::HighGraphics());
  EXPECT_EQ(QualitySettings::FrameRateCap(), 60);
  // The reads above also write back, so this check has to follow them: the stored 1000 has become
  // 60.
  EXPECT_EQ(PlayerPrefs::GetInt(QualitySettings::kFrameRateCapKey), 60) << "repaired in the store";
}

TEST_F(QualitySettingsTest, OverridesLastForTheRunAndAreNotStored) {
  QualitySettings::OverrideHighGraphics(false);
  QualitySettings::OverrideFrameRateCap(30);
  EXPECT_FALSE(QualitySettings::HighGraphics());
  EXPECT_EQ(QualitySettings::FrameRateCap(), 30);
  // The getters have already run under the overrides, so neither setting nor reading them created
  // a key.
  EXPECT_FALSE(PlayerPrefs::HasKey(QualitySettings::kGraphicsQualityKey));
  EXPECT_FALSE(PlayerPrefs::HasKey(QualitySettings::kFrameRateCapKey));
  QualitySettings::OverrideHighGraphics(std::nullopt);
  EXPECT_TRUE(QualitySettings::HighGraphics());
}

}  // namespace
}  // namespace spire
