#pragma once
// The desktop leaderboards: for each board, the best scores the local player has reported, kept
// in the preferences store under "GameServices.Board.<board name>" (every write is committed at
// once, so a crash loses nothing that was reported before it).
//
//   Report(board, score)   records the score as the board's latest report; the board keeps its
//                          kMaxEntries best reports, highest first (equal scores: the earlier
//                          first). A report lower than all of a full board is not kept, but it
//                          is still the latest one.
//   Best(board)            the highest score reported, none for an empty board.
//   Entries(board)         the kept reports, highest first; `latest` marks the last report.
//
// The stored text is "<sequence>:<score>" pairs separated by ",", and "latest=<sequence>" first.
// A stored value that cannot be read is logged once per board and read as far as it is sound;
// the next report rewrites it. Scores are 64-bit.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace spire {

class LocalLeaderboard {
 public:
  static constexpr int kMaxEntries = 10;

  struct Entry {
    std::int64_t score = 0;
    long long sequence = 0;  // order of reports on this board, from 1
    bool latest = false;     // the most recent report
  };

  static void Report(const std::string& board, std::int64_t score);
  static std::optional<std::int64_t> Best(const std::string& board);
  static std::vector<Entry> Entries(const std::string& board);
  static std::string Key(const std::string& board);  // its preferences key
};

}  // namespace spire
