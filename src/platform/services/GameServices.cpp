#include "platform/services/GameServices.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace spire {
namespace {
std::unique_ptr<GameServices>& Slot() {
  static std::unique_ptr<GameServices> current;
  return current;
}
}  // namespace

int LoginEvent::Add(Listener listener) {
  listeners_.push_back({nextId_, std::make_shared<Listener>(std::move(listener))});
  return nextId_++;
}

void LoginEvent::Remove(int id) {
  std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void LoginEvent::Raise() const {
  // A copy, so that listeners may remove themselves (or others) while it runs.
  std::vector<Entry> now = listeners_;
  for (const Entry& e : now) (*e.fn)();
}

void GameServices::Install(std::unique_ptr<GameServices> services) { Slot() = std::move(services); }
GameServices* GameServices::Current() { return Slot().get(); }

void DesktopGameServices::Init() {
  if (!initialized_) Log::Info("game services: local user signed in");
  initialized_ = true;
  userLoginSucceeded.Raise();
}

void DesktopGameServices::ReportScore(std::int64_t score, const std::string& leaderboardName) {
  auto it =
      std::find_if(best_.begin(), best_.end(), [&](const auto& e) { return e.first == leaderboardName; });
  if (it == best_.end())
    best_.emplace_back(leaderboardName, score);
  else
    it->second = std::max(it->second, score);
}

void DesktopGameServices::ShowLeaderboardUI(const std::string& leaderboardName) {
  Log::Info("game services: leaderboard \"{}\"", leaderboardName);
}

void DesktopGameServices::LoadLocalUserScore(const std::string& leaderboardName, ScoreCallback callback) {
  if (!callback) return;
  auto it =
      std::find_if(best_.begin(), best_.end(), [&](const auto& e) { return e.first == leaderboardName; });
  callback(leaderboardName, it == best_.end() ? std::nullopt : std::optional<std::int64_t>(it->second));
}

}  // namespace spire
