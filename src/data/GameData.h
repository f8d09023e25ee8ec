#pragma once
// The player's progress: balances, completed levels, heroes, achievement claims and counters.
// A process-wide plain singleton. Load copies the preferences store into memory; every
// mutating operation writes the key it changes straight back, and Save flushes the store.
// Balances saturate at the 32-bit limits instead of wrapping. Main thread only.

#include "data/GameEnums.h"
#include "ui/framework/Singleton.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct SAchievement;

class GameData : public Brenvik::Core::Singleton<GameData> {
 public:
  GameData();

  static constexpr int TotalLevel = 36;  // levels of the levels mode

  std::int32_t levelCompeleted = 0;  // highest level completed, 0 for none
  std::int32_t levelSelected = 0;    // level to play next; levelCompeleted + 1 after Load
  float Height = 0;                  // kept for the record layout; unused
  std::int32_t HeroSelected = 0;     // index into the run controller's hero list
  std::optional<std::vector<std::int32_t>> HeroUnlockList;        // none until Load
  std::optional<std::vector<std::int32_t>> achievementClaimList;  // none until Load
  std::int32_t coin = 0;
  std::int32_t ticket = 0;
  std::int32_t playTimes = 0;              // games built since Load; memory only
  std::int32_t playTimes_Infinite = 0;     // endless games started
  std::int32_t watchAds = 0;               // rewarded advertisements watched to the end
  std::int32_t maxLife = 0;                // base time budget of an endless run, seconds; 10 fresh
  std::int32_t totalCoin = 0;              // coins ever gained through AddCoin
  std::int32_t totalTicket = 0;            // tickets ever gained through AddTicket
  float maxHeight = 0;                     // best height, metres; levelCompeleted x 10 after Load
  std::int32_t rank = 0;                   // shown as rank + 1
  std::string name;                        // unused
  bool showBannerAd = false;               // unused
  bool isAdReady = false;                  // read by the game-over screen; set by the ad layer
  EGameMode gameMode = EGameMode::Levels;  // mode of the next run; not stored

  void Load();
  void Save();
  int LoadInt(const std::string& key, int defaultValue) const;
  void SaveInt(const std::string& key, int value);
  void SaveFloat(const std::string& key, float value);
  void ClampLoaded();  // stored values out of the playable range, after Load reads them
  void SaveList(const std::string& key, const std::vector<std::int32_t>& intList);
  std::vector<std::int32_t> LoadList(const std::string& key) const;

  void UnlockHero(std::int32_t heroId);
  bool HasUnlockHero(std::int32_t heroId) const;
  // showEffect asks for a visible "+amount"; no screen shows one, so it changes nothing.
  bool ChangeCoin(std::int32_t bonusCoin, bool showEffect);  // always true
  std::int32_t GetAchievementData(EAchievementType type) const;
  void ClaimAchievementReward(const SAchievement& achievement);
  bool HasAchievementClaimed(std::int32_t achievementID) const;
  std::int32_t AddPlayTimes();
  void AddPlayTimes_Infinite();
  void AddCoin(std::int32_t _coin);      // negative amounts are ignored
  void SubCoin(std::int32_t _coin);      // negative amounts are ignored; no lower bound
  void AddTicket(std::int32_t _ticket);  // negative amounts are ignored
  void SubTicket(std::int32_t _ticket);  // negative amounts are ignored; no lower bound
  void SetHeight(float _height);         // keeps the best height
  void AddWatchAds();
  void AddMaxLife(std::int32_t _life);
  void AddItem(EItemType itemType, std::int32_t addValue);
  void UpdateLevelCompleted();
  bool TutorialCompleted() const;

 private:
  void WriteHeroes();  // "HeroSelected" and "HeroUnlockList", without syncing
};
