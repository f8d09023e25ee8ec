/*
 * Fills a fixed set of prefab rows from the entries the desktop game services pass in through the
 * presenter. The screen neither sorts nor stores the scores: rank is simply the position in the
 * list, so the caller must supply it highest first.
 */
#include "services/UILeaderboard.h"

#include "engine/core/Transform.h"
#include "ui/framework/ScreenHelpers.h"

#include <fmt/format.h>

using spire::GameObject;
using spire::LocalLeaderboard;

void UILeaderboard::ShowBoard(const std::string& leaderboardName,
                              const std::vector<LocalLeaderboard::Entry>& entries) {
  Show();
  spire::Log::Debug("leaderboard screen: {} with {} entries", leaderboardName, entries.size());
  rowsShown_ = 0;
  spire::Transform* rows = transform()->Find("Panel/Rows");
  // The prefab's row count is the limit. With 10 rows, 3 entries fill the first three and hide
  // seven, while 12 entries show only the first ten. Without the rows node the loop does not run
  // and the count stays 0.
  for (int r = 0; rows && r < rows->ChildCount(); ++r) {
    GameObject* row = rows->GetChild(r)->gameObject();
    const bool used = r < static_cast<int>(entries.size());
    row->SetActive(used);
    if (!used) continue;
    const LocalLeaderboard::Entry& e = entries[r];
    // Index 0 is shown as rank 1.
    SetChildText(row, "Rank", fmt::format("{}", r + 1));
    SetChildText(row, "Height", fmt::format("{}M", e.score));
    if (spire::Transform* latest = row->transform()->Find("Latest"))
      latest->gameObject()->SetActive(e.latest);
    ++rowsShown_;
  }
  if (spire::Transform* empty = transform()->Find("Panel/Empty"))
    empty->gameObject()->SetActive(entries.empty());
}

void UILeaderboard::OnClick_Close() {
  PlayClick();
  Hide();
}

void UILeaderboard::Register() {
  RegisterScreen("UILeaderboard").Method("OnClick_Close", &UILeaderboard::OnClick_Close);
}

void LeaderboardScreenPresenter::Present(const std::string& leaderboardName,
                                         const std::vector<LocalLeaderboard::Entry>& entries) {
  if (UILeaderboard* screen = UILeaderboard::Instance()) screen->ShowBoard(leaderboardName, entries);
}
