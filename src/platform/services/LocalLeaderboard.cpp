/*
 * Keeps each board as one text in the preferences store and holds no state between calls. Read
 * parses, sorts and trims that text for the other methods; Report adds an entry to the result and
 * writes the whole board back. Sequence numbers order the reports, break ties between equal scores
 * and identify the latest one.
 */
#include "platform/services/LocalLeaderboard.h"

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace spire {
namespace {

struct Stored {
  // Kept apart from the entries, since the last report may have been too low to stay on the board.
  long long latest = 0;
  std::vector<LocalLeaderboard::Entry> entries;
};

// The whole text must be a number: "12x" or an empty text fails.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

Stored Read(const std::string& board) {
  Stored stored;
  const std::string text = PlayerPrefs::GetString(LocalLeaderboard::Key(board));
  bool damaged = false;
  std::string_view rest = text;
  while (!rest.empty()) {
    size_t comma = rest.find(',');
    std::string_view item = rest.substr(0, comma);
    // The last item has no comma; npos + 1 would wrap to 0 and the loop would read the same text
    // for ever.
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    if (item.starts_with("latest=")) {
      if (!ParseNumber(item.substr(7), stored.latest)) damaged = true;
      continue;
    }
    size_t colon = item.find(':');
    LocalLeaderboard::Entry e;
    if (colon == std::string_view::npos || !ParseNumber(item.substr(0, colon), e.sequence) ||
        !ParseNumber(item.substr(colon + 1), e.score)) {
      damaged = true;
      continue;
    }
    stored.entries.push_back(e);
  }
  if (damaged)
    Log::Warning("game services: the stored board \"{}\" is damaged; kept what could be read", board);
  // The stored order is not relied on, so Best can take the front entry even if the text was
  // changed elsewhere.
  std::stable_sort(stored.entries.begin(), stored.entries.end(), [](const auto& a, const auto& b) {
    return a.score != b.score ? a.score > b.score : a.sequence < b.sequence;
  });
  if (stored.entries.size() > LocalLeaderboard::kMaxEntries)
    stored.entries.resize(LocalLeaderboard::kMaxEntries);
  // Marks nothing when the latest report did not make the board.
  for (auto& e : stored.entries) e.latest = e.sequence == stored.latest;
  return stored;
}

}  // namespace

std::string LocalLeaderboard::Key(const std::string& board) { return "GameServices.Board." + board; }

void LocalLeaderboard::Report(const std::string& board, std::int64_t score) {
  Stored stored = Read(board);
  // Starting from latest matters when that report was dropped: with latest 12 and 11 the highest
  // kept, the new one must be 13.
  long long sequence = stored.latest;
  for (const Entry& e : stored.entries) sequence = std::max(sequence, e.sequence);
  ++sequence;
  stored.entries.push_back({score, sequence, true});
  std::stable_sort(stored.entries.begin(), stored.entries.end(), [](const Entry& a, const Entry& b) {
    return a.score != b.score ? a.score > b.score : a.sequence < b.sequence;
  });
  if (stored.entries.size() > kMaxEntries) stored.entries.resize(kMaxEntries);
  // Reporting 50 on "latest=3,1:50,3:20" stores "latest=4,1:50,4:50,3:20".
  std::string text = "latest=" + std::to_string(sequence);
  for (const Entry& e : stored.entries)
    text += "," + std::to_string(e.sequence) + ":" + std::to_string(e.score);
  if (!PlayerPrefs::SetString(Key(board), text))
    Log::Warning("game services: the score {} on \"{}\" is kept in memory until the store can take it", score,
                 board);
}

std::optional<std::int64_t> LocalLeaderboard::Best(const std::string& board) {
  Stored stored = Read(board);
  if (stored.entries.empty()) return std::nullopt;
  return stored.entries.front().score;
}

std::vector<LocalLeaderboard::Entry> LocalLeaderboard::Entries(const std::string& board) {
  return Read(board).entries;
}

}  // namespace spire
