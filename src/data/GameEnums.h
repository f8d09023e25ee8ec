#pragma once
// Enumerations shared by the progress store, the tables and the screens. All 32-bit; the values
// are stored in preferences and data files, so they never change.

#include <cstdint>
#include <string>

enum class EGameMode : std::int32_t { Infinite = 0, Levels = 1, PVP = 2, Story = 3 };

enum class EItemType : std::int32_t { Coin = 0, Food = 1, Ticket = 2, Life = 3 };

enum class EAchievementType : std::int32_t {
  Height = 0,
  WatchAds = 1,
  PlayTimes_Infinite = 2,
  Level = 3,
};

// Names as written in the code ("PlayTimes_Infinite"); screens build localisation keys from
// them ("Achievement_" + name). A value outside the enumeration (a bad table cell) gives its
// decimal text.
std::string ToString(EGameMode value);
std::string ToString(EItemType value);
std::string ToString(EAchievementType value);
