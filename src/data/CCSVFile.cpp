/*
 * Turns a resource into table rows: LoadResource reads the bytes, deciphers or sanitises them to
 * text, and hands that to Load. Load clears the table, splits the first row into titles, then puts
 * one row at a time into m_ColumnValues and calls ParserLine, which pulls cells back through
 * ReadString and ReadInt. Those readers see just the current row, and a completed load clears it.
 */
#include "data/CCSVFile.h"

#include "data/UtilityV2.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "platform/crypto/Utf8.h"

#include <charconv>

namespace Brenvik::Core {
namespace {

using namespace spire;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

void RemoveTrailingCarriageReturns(std::string_view& row) {
  while (!row.empty() && row.back() == '\r') row.remove_suffix(1);
}

// Yields one cell more than there are separators: "a,,b" gives "a", "" and "b", and an empty row
// gives a single empty cell.
void SplitInto(std::string_view row, char sep, std::vector<std::string>& cells) {
  cells.clear();
  std::size_t start = 0;
  while (true) {
    std::size_t at = row.find(sep, start);
    if (at == std::string_view::npos) {
      cells.emplace_back(row.substr(start));
      return;
    }
    cells.emplace_back(row.substr(start, at - start));
    start = at + 1;
  }
}

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::optional<std::int32_t> ParseInt32(std::string_view cell) {
  while (!cell.empty() && IsBlank(cell.front())) cell.remove_prefix(1);
  while (!cell.empty() && IsBlank(cell.back())) cell.remove_suffix(1);
  // std::from_chars accepts a minus but no plus, so the plus is dropped here; without the check
  // that follows, "+-1" would read as -1.
  if (!cell.empty() && cell.front() == '+') {
    cell.remove_prefix(1);
    if (!cell.empty() && cell.front() == '-') return std::nullopt;  // "+-1"
  }
  std::int32_t value = 0;
  auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
  // Requiring the whole cell to be consumed rejects "12x" and "1.5"; a number beyond 32 bits, such
  // as 2147483648, fails through ec.
  if (cell.empty() || ec != std::errc() || end != cell.data() + cell.size()) return std::nullopt;
  return value;
}

}  // namespace

bool CCSVFileBase::Load(std::string_view file_content) {
  Destroy();
  if (file_content.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    file_content.remove_prefix(kByteOrderMark.size());
  }

  std::size_t lineStart = 0;
  auto nextRow = [&](std::string_view& row) {
    // The test is > and not >=, so text ending in a line feed yields one last empty row, which the
    // loop skips, and an empty file still yields its header row.
    if (lineStart > file_content.size()) return false;
    std::size_t end = file_content.find('\n', lineStart);
    if (end == std::string_view::npos) end = file_content.size();
    row = file_content.substr(lineStart, end - lineStart);
    lineStart = end + 1;
    return true;
  };

  std::string_view row;
  nextRow(row);
  RemoveTrailingCarriageReturns(row);
  SplitInto(row, m_cSep, m_ColumnTitles);

  rowNumber_ = 0;
  columnsChecked_ = false;
  while (nextRow(row)) {
    // Counted before the empty-row test, so logged numbers match positions in the file, with the
    // header as 0.
    ++rowNumber_;
    if (row.empty()) continue;
    RemoveTrailingCarriageReturns(row);
    SplitInto(row, m_cSep, m_ColumnValues);
    if (m_ColumnValues.size() != m_ColumnTitles.size()) {
      Log::Error("Parse Line {0} ERR:{1}", rowNumber_, row);
      // Leaves the loop only, so OnLoadFinish still runs and the load reports success with the
      // rows read so far.
      break;
    }
    rowHasBadCell_ = false;
    if (!ParserLine()) return false;
  }
  m_ColumnValues.clear();
  OnLoadFinish();
  return true;
}

void CCSVFileBase::OnLoadFinish() { Log::Debug("load finish"); }

int CCSVFileBase::ColumnIndex(std::string_view columnTitle) const {
  for (std::size_t i = 0; i < m_ColumnTitles.size(); ++i) {
    if (m_ColumnTitles[i] == columnTitle) return static_cast<int>(i);
  }
  return -1;
}

std::optional<std::string> CCSVFileBase::ReadString(std::string_view columnTitle) const {
  int i = ColumnIndex(columnTitle);
  if (i < 0 || static_cast<std::size_t>(i) >= m_ColumnValues.size()) return std::nullopt;
  return m_ColumnValues[static_cast<std::size_t>(i)];
}

std::int32_t CCSVFileBase::ReadInt(std::string_view columnTitle) {
  int i = ColumnIndex(columnTitle);
  if (i < 0 || static_cast<std::size_t>(i) >= m_ColumnValues.size()) return 0;
  const std::string& cell = m_ColumnValues[static_cast<std::size_t>(i)];
  if (std::optional<std::int32_t> value = ParseInt32(cell)) return *value;
  Log::Error("{} row {}: column {} holds \"{}\", which is not a whole number", fileName_, rowNumber_,
             columnTitle, cell);
  rowHasBadCell_ = true;
  return 0;
}

void CCSVFileBase::RequireColumns(std::initializer_list<std::string_view> titles) {
  // Checked on the first data row only, so an empty table says nothing and a long one says it
  // once.
  if (columnsChecked_) return;
  columnsChecked_ = true;
  for (std::string_view title : titles) {
    if (ColumnIndex(title) < 0) {
      Log::Error("{} has no column \"{}\"; its rows cannot be read completely", fileName_, title);
    }
  }
}

bool CCSVFileBase::LoadResource(std::string_view filename, bool decipher) {
  Log::Debug("{}", filename);
  fileName_ = std::string(filename);
  // Cut at the first dot, so a dot in a folder name would shorten the path there; without a dot
  // the whole name is used.
  std::string_view resource = filename.substr(0, filename.find('.'));
  std::optional<std::string> bytes = Resources::ReadBytes(resource, {".csv"});
  if (!bytes) {
    Log::Debug("{0} is not exits", filename);
    return false;
  }

  std::string content;
  if (decipher) {
    UtilityV2::DecipherResult result = UtilityV2::Decipher(*bytes);
    switch (result.status) {
      case UtilityV2::DecipherStatus::Ok:
        break;
      case UtilityV2::DecipherStatus::Truncated:
        Log::Error("{} is cut short; only the complete rows before the damage are loaded", filename);
        break;
      case UtilityV2::DecipherStatus::Failed:
        Log::Error(
            "{} could not be deciphered (wrong key, damaged, or not an enciphered table); "
            "the table is empty",
            filename);
        break;
    }
    content = std::move(result.text);
  } else {
    content = Utf8::Sanitize(*bytes);
  }
  // Runs even after a failed decipher, so the old rows are gone; its result is dropped, and true
  // means just that the resource existed.
  Load(content);
  return true;
}

}  // namespace Brenvik::Core
