/*
 * Keeps the player's progress in memory and mirrors it to the preferences store. Load reads the
 * keys, clamps the numbers and then derives the next level and the best height from them; it comes
 * first, because the mutators write what memory holds. Sums of balances and counters go through
 * Add, which saturates. Keys that belong together are written inside a PlayerPrefs::Batch, and
 * only Save and ChangeCoin ask the store to flush.
 */
#include "data/GameData.h"

#include "data/CTblAchievements.h"
#include "data/PlayerPrefsX.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "services/Analytics.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

using spire::PlayerPrefs;

std::int32_t Saturate(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// The sum is formed in 64 bits, where two 32-bit values cannot overflow, and then clamped:
// 2147483647 + 1 stays 2147483647.
std::int32_t Add(std::int32_t a, std::int32_t b) { return Saturate(static_cast<std::int64_t>(a) + b); }

// A decimal integer with optional blanks and sign around it, as the unlock list was written.
std::optional<std::int32_t> ParseId(std::string_view piece) {
  while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t')) piece.remove_prefix(1);
  while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t')) piece.remove_suffix(1);
  // std::from_chars accepts a minus sign but no plus, so the plus is removed by hand.
  if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
  std::int32_t value = 0;
  auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  // The whole piece must be consumed: "12a", an empty piece and a number beyond 32 bits all give
  // no id.
  if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
  return value;
}

}  // namespace

GameData::GameData() { gameMode = EGameMode::Levels; }

void GameData::Load() {
  // A store that could not be opened earlier (a lock, say) is tried again before the progress is
  // read from scratch, so a lock that has gone away loses nothing.
  PlayerPrefs::Retry();
  coin = LoadInt("coin", 0);
  playTimes = LoadInt("playTimes", 0);
  playTimes_Infinite = LoadInt("playTimes_Infinite", 0);
  maxLife = LoadInt("maxLife", 10);
  ticket = LoadInt("ticket", 0);
  watchAds = LoadInt("watchAds", 0);
  totalCoin = LoadInt("totalCoin", 0);
  totalTicket = LoadInt("totalTicket", 0);
  levelCompeleted = LoadInt("levelCompeleted", 0);
  // Clamping has to precede the lines below that derive values from levelCompeleted: a stored -3
  // becomes 0, giving level 1 and height 0.
  ClampLoaded();

  levelSelected = Add(levelCompeleted, 1);
  maxHeight = static_cast<float>(levelCompeleted) * 10.0f;  // the stored "maxHeight" is not read

  achievementClaimList = LoadList("achievementClaimList");
  HeroSelected = LoadInt("HeroSelected", 0);

  const std::int32_t storedRank = LoadInt("rank", 0);
  // The rank is drawn anew around the stored one at each Load, with the lower end held at 0: a
  // stored 5 gives the bounds 0 and 15, a stored 50 gives 40 and 60. The draw is not written back
  // here.
  const std::int32_t low = std::max(Add(storedRank, -10), 0);
  rank = spire::Random::Range(low, Add(storedRank, 10));

  // Without a stored list, hero 0 is unlocked.
  const std::string unlocked = PlayerPrefs::GetString("HeroUnlockList", "0");
  std::vector<std::int32_t> heroes;
  std::size_t start = 0;
  // Pieces that are not numbers are skipped, so "0;3;;x" gives heroes 0 and 3. When the last piece
  // is reached, end is the text's size, and stepping one past it finishes the loop.
  while (start <= unlocked.size()) {
    std::size_t end = unlocked.find(';', start);
    if (end == std::string::npos) end = unlocked.size();
    if (std::optional<std::int32_t> id = ParseId(std::string_view(unlocked).substr(start, end - start))) {
      heroes.push_back(*id);
    }
    start = end + 1;
  }
  HeroUnlockList = std::move(heroes);
}

// A damaged or edited store can hold values that no play produces: a negative level or one past
// the last, balances near the 32-bit limit (where every addition saturates). They are clamped in
// memory to what the game can play, with one log line; the store keeps what it had until the
// next write of that key.
void GameData::ClampLoaded() {
  constexpr std::int32_t kMaxBalance = 999999999;
  constexpr std::int32_t kMaxCounter = 999999999;
  constexpr std::int32_t kMaxLifeSeconds = 100000;
  std::string fixed;
  // Works on the member in place and collects a note such as "coin -5 -> 0", so that several
  // corrections share one warning.
  auto clamp = [&](const char* key, std::int32_t& value, std::int32_t lo, std::int32_t hi) {
    const std::int32_t was = value;
    value = std::clamp(value, lo, hi);
    if (value != was) fixed += fmt::format("{}{} {} -> {}", fixed.empty() ? "" : ", ", key, was, value);
  };
  clamp("levelCompeleted", levelCompeleted, 0, TotalLevel);
  clamp("coin", coin, 0, kMaxBalance);
  clamp("ticket", ticket, 0, kMaxBalance);
  clamp("totalCoin", totalCoin, 0, kMaxBalance);
  clamp("totalTicket", totalTicket, 0, kMaxBalance);
  clamp("maxLife", maxLife, 0, kMaxLifeSeconds);
  clamp("playTimes", playTimes, 0, kMaxCounter);
  clamp("playTimes_Infinite", playTimes_Infinite, 0, kMaxCounter);
  clamp("watchAds", watchAds, 0, kMaxCounter);
  if (!fixed.empty()) spire::Log::Warning("GameData: stored progress out of range, clamped: {}", fixed);
}

void GameData::Save() {
  {
    PlayerPrefs::Batch batch;  // the selection and the unlock list commit together
    WriteHeroes();
  }
  PlayerPrefs::Save();
}

void GameData::WriteHeroes() {
  SaveInt("HeroSelected", HeroSelected);
  // A list that was never set is not written, which leaves the stored unlocks as they are.
  // Otherwise the ids are joined with semicolons, the form Load splits: 0 and 3 become "0;3".
  if (HeroUnlockList) {
    std::string text;
    for (std::size_t i = 0; i < HeroUnlockList->size(); ++i) {
      if (i > 0) text += ';';
      text += std::to_string((*HeroUnlockList)[i]);
    }
    PlayerPrefs::SetString("HeroUnlockList", text);
  }
}

int GameData::LoadInt(const std::string& key, int defaultValue) const {
  return PlayerPrefs::HasKey(key) ? PlayerPrefs::GetInt(key, defaultValue) : defaultValue;
}

void GameData::SaveInt(const std::string& key, int value) { PlayerPrefs::SetInt(key, value); }

void GameData::SaveFloat(const std::string& key, float value) { PlayerPrefs::SetFloat(key, value); }

void GameData::SaveList(const std::string& key, const std::vector<std::int32_t>& intList) {
  Brenvik::Core::PlayerPrefsX::SetIntArray(key, intList);
}

std::vector<std::int32_t> GameData::LoadList(const std::string& key) const {
  return Brenvik::Core::PlayerPrefsX::GetIntArray(key);
}

void GameData::UnlockHero(std::int32_t heroId) {
  if (!HeroUnlockList) HeroUnlockList.emplace();
  HeroUnlockList->push_back(heroId);
  Save();
}

bool GameData::HasUnlockHero(std::int32_t heroId) const {
  return HeroUnlockList &&
         std::find(HeroUnlockList->begin(), HeroUnlockList->end(), heroId) != HeroUnlockList->end();
}

// Unlike AddCoin, this accepts negative amounts, leaves totalCoin alone and flushes at once. The
// hero keys join the batch, so the new balance is stored together with the selection and unlocks
// held in memory.
bool GameData::ChangeCoin(std::int32_t bonusCoin, bool /*showEffect*/) {
  coin = Add(coin, bonusCoin);
  {
    PlayerPrefs::Batch batch;
    SaveInt("coin", coin);
    WriteHeroes();
  }
  PlayerPrefs::Save();
  return true;
}

std::int32_t GameData::GetAchievementData(EAchievementType type) const {
  switch (type) {
    case EAchievementType::Height:
      // Truncation toward zero; a broken value must not become undefined behaviour.
      if (!std::isfinite(maxHeight)) return 0;
      // Casting a float outside the integer's range is undefined, so the value is clamped first;
      // 57.9 gives 57.
      return Saturate(static_cast<std::int64_t>(std::clamp(maxHeight, -2.0e9f, 2.0e9f)));
    case EAchievementType::WatchAds:
      return watchAds;
    case EAchievementType::PlayTimes_Infinite:
      return playTimes_Infinite;
    case EAchievementType::Level:
      return levelCompeleted;
  }
  return 0;
}

// Records the claim and nothing else: no balance changes here, and the id is appended without
// looking for an earlier claim, which HasAchievementClaimed can tell.
void GameData::ClaimAchievementReward(const SAchievement& achievement) {
  if (!achievementClaimList) achievementClaimList.emplace();
  achievementClaimList->push_back(achievement.ID);
  SaveList("achievementClaimList", *achievementClaimList);
}

bool GameData::HasAchievementClaimed(std::int32_t achievementID) const {
  return achievementClaimList && std::find(achievementClaimList->begin(), achievementClaimList->end(),
                                           achievementID) != achievementClaimList->end();
}

std::int32_t GameData::AddPlayTimes() {
  playTimes = Add(playTimes, 1);
  return playTimes;
}

void GameData::AddPlayTimes_Infinite() {
  playTimes_Infinite = Add(playTimes_Infinite, 1);
  SaveInt("playTimes_Infinite", playTimes_Infinite);
}

void GameData::AddCoin(std::int32_t _coin) {
  if (_coin < 0) return;
  totalCoin = Add(totalCoin, _coin);
  coin = Add(coin, _coin);
  PlayerPrefs::Batch batch;  // a crash between the two must not leave them disagreeing
  SaveInt("coin", coin);
  SaveInt("totalCoin", totalCoin);
}

void GameData::SubCoin(std::int32_t _coin) {
  if (_coin < 0) return;
  // Negative amounts have already returned, so the negation cannot overflow. totalCoin counts
  // gains and is not lowered.
  coin = Add(coin, -_coin);
  SaveInt("coin", coin);
}

void GameData::AddTicket(std::int32_t _ticket) {
  if (_ticket < 0) return;
  totalTicket = Add(totalTicket, _ticket);
  ticket = Add(ticket, _ticket);
  PlayerPrefs::Batch batch;
  SaveInt("ticket", ticket);
  SaveInt("totalTicket", totalTicket);
}

void GameData::SubTicket(std::int32_t _ticket) {
  if (_ticket < 0) return;
  ticket = Add(ticket, -_ticket);
  SaveInt("ticket", ticket);
}

void GameData::SetHeight(float _height) {
  // The negated comparison also rejects NaN, which a plain <= test would let through.
  if (!(_height > maxHeight)) return;
  maxHeight = _height;
  SaveFloat("maxHeight", maxHeight);
}

void GameData::AddWatchAds() {
  // The analytics hook lives in the scene; without a world there is nothing to report to.
  if (Analytics* analytics = Analytics::Instance()) analytics->EventWatchAds();
  watchAds = Add(watchAds, 1);
  SaveInt("watchAds", watchAds);
}

// Negative amounts pass here, unlike in AddCoin, and shorten the time budget.
void GameData::AddMaxLife(std::int32_t _life) {
  maxLife = Add(maxLife, _life);
  SaveInt("maxLife", maxLife);
}

void GameData::AddItem(EItemType itemType, std::int32_t addValue) {
  switch (itemType) {
    case EItemType::Coin:
      AddCoin(addValue);
      break;
    case EItemType::Ticket:
      AddTicket(addValue);
      break;
    case EItemType::Life:
      AddMaxLife(addValue);
      break;
    // Food has no balance in this class, so adding it changes nothing.
    case EItemType::Food:
      break;
  }
}

void GameData::UpdateLevelCompleted() {
  if (levelSelected <= levelCompeleted) return;  // replaying an old level
  // The event is sent before levelCompeleted moves on: with 4 completed and 5 selected it carries
  // "4", and then 5 is stored.
  if (Analytics* analytics = Analytics::Instance()) analytics->EventLevelUp(std::to_string(levelCompeleted));
  levelCompeleted = levelSelected;
  PlayerPrefs::Batch batch;  // the best height and the level commit together
  // SetHeight keeps a greater best height, so level 5 writes 50 only when maxHeight is below that.
  SetHeight(static_cast<float>(levelSelected) * 10.0f);
  SaveInt("levelCompeleted", levelCompeleted);
}

bool GameData::TutorialCompleted() const {
  // The key's presence decides, whatever number it holds; the number is read only for the log
  // line.
  const bool f = PlayerPrefs::HasKey("tutorialCompleted");
  spire::Log::Debug("tutorialCompleted={},{}", f ? "True" : "False",
                    PlayerPrefs::GetInt("tutorialCompleted", 0));
  return f;
}
