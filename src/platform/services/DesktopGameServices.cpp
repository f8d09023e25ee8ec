/*
 * Serves sign-in and leaderboards locally, with no waiting: scores pass straight to
 * LocalLeaderboard, and callbacks run before the call that took them returns. The presenter is
 * owned here and gets a freshly read list at each showing.
 */
#include "platform/services/DesktopGameServices.h"

#include "engine/core/Log.h"

namespace spire {

void DesktopGameServices::Init() {
  if (!initialized_) Log::Info("game services: local user signed in");
  // Set before the event, so a listener that asks IsInitialized gets true.
  initialized_ = true;
  userLoginSucceeded.Raise();
}

void DesktopGameServices::ReportScore(std::int64_t score, const std::string& leaderboardName) {
  LocalLeaderboard::Report(leaderboardName, score);
}

void DesktopGameServices::ShowLeaderboardUI(const std::string& leaderboardName) {
  Log::Info("game services: leaderboard \"{}\"", leaderboardName);
  if (presenter_) presenter_->Present(leaderboardName, LocalLeaderboard::Entries(leaderboardName));
}

void DesktopGameServices::LoadLocalUserScore(const std::string& leaderboardName, ScoreCallback callback) {
  if (callback) callback(leaderboardName, LocalLeaderboard::Best(leaderboardName));
}

}  // namespace spire
