#include "data/CTblAchievements.h"

#include "engine/core/Log.h"

const SAchievement* CTblAchievements::GetValue(std::int32_t id) const { return Data.Find(id); }

bool CTblAchievements::ParserLine() {
  RequireColumns({"ID", "ParentID", "Type", "Target", "RewardItem", "RewardAmount"});
  SAchievement a;
  a.ID = ReadInt("ID");
  a.ParentID = ReadInt("ParentID");
  a.Type = static_cast<EAchievementType>(ReadInt("Type"));
  a.Target = ReadInt("Target");
  a.RewardItem = static_cast<EItemType>(ReadInt("RewardItem"));
  a.RewardAmount = ReadInt("RewardAmount");
  // A row with a broken number would pay or unlock the wrong thing; it is left out.
  if (RowHasBadCell()) return true;
  // Screens index their pictures by these values; an unknown one is a data error.
  auto type = static_cast<std::int32_t>(a.Type);
  auto item = static_cast<std::int32_t>(a.RewardItem);
  if (type < 0 || type > 3 || item < 0 || item > 3) {
    spire::Log::Error(
        "{} row {}: achievement {} has type {} and reward item {}; both must be 0 to 3, "
        "the row is left out",
        FileName(), RowNumber(), a.ID, type, item);
    return true;
  }
  if (!Data.Add(a.ID, a)) {
    spire::Log::Error("{} row {}: achievement {} is already defined; the first one is kept", FileName(),
                      RowNumber(), a.ID);
  }
  return true;
}

void CTblAchievements::Destroy() { Data.Clear(); }
