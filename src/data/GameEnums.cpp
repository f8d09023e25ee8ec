/*
 * Turns enumeration values into the names used in the code. Each overload switches over its
 * enumerators and returns from every case, so the line after the switch handles values outside the
 * enumeration. The three overloads share no state.
 */
#include "data/GameEnums.h"

std::string ToString(EGameMode value) {
  switch (value) {
    case EGameMode::Infinite:
      return "Infinite";
    case EGameMode::Levels:
      return "Levels";
    case EGameMode::PVP:
      return "PVP";
    case EGameMode::Story:
      return "Story";
  }
  // A cast value such as 9 matches no case and gives "9".
  return std::to_string(static_cast<std::int32_t>(value));
}

std::string ToString(EItemType value) {
  switch (value) {
    case EItemType::Coin:
      return "Coin";
    case EItemType::Food:
      return "Food";
    case EItemType::Ticket:
      return "Ticket";
    case EItemType::Life:
      return "Life";
  }
  return std::to_string(static_cast<std::int32_t>(value));
}

std::string ToString(EAchievementType value) {
  switch (value) {
    case EAchievementType::Height:
      return "Height";
    case EAchievementType::WatchAds:
      return "WatchAds";
    case EAchievementType::PlayTimes_Infinite:
      return "PlayTimes_Infinite";
    case EAchievementType::Level:
      return "Level";
  }
  return std::to_string(static_cast<std::int32_t>(value));
}
