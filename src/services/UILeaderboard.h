#pragma once
// UILeaderboard: the desktop game services' own leaderboard screen. It lists the best heights
// the player has reported, highest first, with their rank; the most recent report is marked.
// Built from "Prefabs/UI/UILeaderboard": "Panel/Rows" holds one row per place ("Row0" ...),
// each with "Rank", "Height" and "Latest"; "Panel/Empty" shows while nothing is reported; the
// close button hides the screen.

#include "platform/services/DesktopGameServices.h"
#include "ui/framework/UIBaseV3.h"

class UILeaderboard : public Brenvik::Core::UIBaseV3<UILeaderboard> {
 public:
  // Shows the screen with these entries (highest first).
  void ShowBoard(const std::string& leaderboardName,
                 const std::vector<spire::LocalLeaderboard::Entry>& entries);
  void OnClick_Close();
  int RowsShown() const { return rowsShown_; }

  static void Register();

 private:
  int rowsShown_ = 0;
};

// Draws the desktop game services' leaderboard with UILeaderboard.
class LeaderboardScreenPresenter : public spire::LeaderboardPresenter {
 public:
  void Present(const std::string& leaderboardName,
               const std::vector<spire::LocalLeaderboard::Entry>& entries) override;
};
