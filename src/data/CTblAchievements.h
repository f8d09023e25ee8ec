#pragma once
// The achievements table "Data/Achievements.csv": integer columns "ID", "ParentID", "Type",
// "Target", "RewardItem", "RewardAmount". Records keep the file's order.

#include "data/CCSVFile.h"
#include "data/GameEnums.h"
#include "data/OrderedMap.h"

#include <cstdint>
#include <string_view>

struct SAchievement {
  std::int32_t ID = 0;                               // unique
  std::int32_t ParentID = 0;                         // achievement to claim before this one; 0 for none
  EAchievementType Type = EAchievementType::Height;  // which progress value counts
  std::int32_t Target = 0;                           // progress value needed
  EItemType RewardItem = EItemType::Coin;
  std::int32_t RewardAmount = 0;
};

class CTblAchievements : public Brenvik::Core::CCSVFile<CTblAchievements> {
 public:
  static constexpr std::string_view kFileName = "Data/Achievements.csv";

  const SAchievement* GetValue(std::int32_t id) const;  // none when absent

  bool ParserLine() override;
  void Destroy() override;

  Brenvik::Core::OrderedMap<std::int32_t, SAchievement> Data;  // ID -> record, in file order
};
