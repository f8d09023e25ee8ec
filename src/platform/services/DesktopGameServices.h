#pragma once
// The desktop form of the game-services facade (GameServices.h). The local user signs in
// without a network: Init always succeeds and raises the succeeded event (each call). Scores go
// to the local leaderboards kept in the preferences store (LocalLeaderboard.h), so the best
// heights survive restarts; LoadLocalUserScore answers at once with the board's best.
// ShowLeaderboardUI hands the board to a presenter that the game installs (its own screen);
// without one it only logs.

#include "platform/services/GameServices.h"
#include "platform/services/LocalLeaderboard.h"

namespace spire {

// Whoever draws the leaderboard screen on desktop.
class LeaderboardPresenter {
 public:
  virtual ~LeaderboardPresenter() = default;
  virtual void Present(const std::string& leaderboardName,
                       const std::vector<LocalLeaderboard::Entry>& entries) = 0;
};

class DesktopGameServices : public GameServices {
 public:
  bool IsInitialized() const override { return initialized_; }
  void Init() override;
  void ReportScore(std::int64_t score, const std::string& leaderboardName) override;
  void ShowLeaderboardUI(const std::string& leaderboardName) override;
  void LoadLocalUserScore(const std::string& leaderboardName, ScoreCallback callback) override;

  void SetPresenter(std::unique_ptr<LeaderboardPresenter> presenter) { presenter_ = std::move(presenter); }

 private:
  bool initialized_ = false;
  std::unique_ptr<LeaderboardPresenter> presenter_;
};

}  // namespace spire
