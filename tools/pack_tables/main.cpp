// pack_tables: checks a plain CSV table and writes it enciphered with the build's AES settings,
// the form the game loads ("Data/Config.csv", "Language/English.csv" ...).
//
//   pack_tables [--integer-columns A,B,...] [--same-keys-as MASTER.csv] INPUT.csv OUTPUT.csv
//
// The input must follow the game's table rules (UTF-8, a header row, the same number of cells in
// every row, no empty row made of a lone carriage return) and have unique values in its first
// column; --integer-columns names columns whose cells must be whole numbers. A broken table
// stops the build with file:row messages, because the game would silently load only part of it.
// --same-keys-as compares the first column with another table and warns about keys missing on
// either side (languages against the English master).
// Exit code 0 on success, 1 on a table error, 2 on bad arguments.

#include "platform/crypto/TableCipher.h"
#include "platform/crypto/Utf8.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Table {
  std::vector<std::string> titles;
  struct Row {
    int number = 0;  // header = 0
    std::vector<std::string> cells;
  };
  std::vector<Row> rows;
};

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> Split(std::string_view row) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  while (true) {
    std::size_t at = row.find(',', start);
    if (at == std::string_view::npos) {
      cells.emplace_back(row.substr(start));
      return cells;
    }
    cells.emplace_back(row.substr(start, at - start));
    start = at + 1;
  }
}

// Parses with the game's rules; reports every problem and returns whether there was none.
bool Parse(const std::string& name, std::string_view text, Table& table) {
  bool ok = true;
  auto fail = [&](int row, const std::string& message) {
    std::cerr << name << ":" << (row + 1) << ": " << message << "\n";
    ok = false;
  };
  if (!Brenvik::Core::Utf8::IsValid(text)) fail(0, "the file is not valid UTF-8");
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

  int number = 0;
  std::size_t start = 0;
  bool header = true;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view row = text.substr(start, end - start);
    start = end + 1;
    if (header) {
      while (!row.empty() && row.back() == '\r') row.remove_suffix(1);
      table.titles = Split(row);
      if (row.empty()) fail(0, "the header row is empty");
      header = false;
      ++number;
      continue;
    }
    const int rowNumber = number++;
    if (row.empty()) continue;
    while (!row.empty() && row.back() == '\r') row.remove_suffix(1);
    std::vector<std::string> cells = Split(row);
    if (cells.size() != table.titles.size()) {
      fail(rowNumber,
           "has " + std::to_string(cells.size()) + " cells, the header has " +
               std::to_string(table.titles.size()) +
               (row.empty() ? " (a blank line with a carriage return ends the table in the game)" : ""));
      continue;
    }
    table.rows.push_back({rowNumber, std::move(cells)});
  }
  return ok;
}

bool IsInteger(std::string_view cell) {
  while (!cell.empty() && cell.front() == ' ') cell.remove_prefix(1);
  while (!cell.empty() && cell.back() == ' ') cell.remove_suffix(1);
  if (!cell.empty() && cell.front() == '+') cell.remove_prefix(1);
  std::int32_t value = 0;
  auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
  return !cell.empty() && ec == std::errc() && end == cell.data() + cell.size();
}

bool Check(const std::string& name, const Table& table, const std::vector<std::string>& integerColumns) {
  bool ok = true;
  std::set<std::string> seen;
  for (const auto& row : table.rows) {
    if (!seen.insert(row.cells[0]).second) {
      std::cerr << name << ":" << (row.number + 1) << ": \"" << row.cells[0] << "\" appears twice in column "
                << table.titles[0] << "\n";
      ok = false;
    }
  }
  for (const std::string& column : integerColumns) {
    std::size_t index = 0;
    while (index < table.titles.size() && table.titles[index] != column) ++index;
    if (index == table.titles.size()) {
      std::cerr << name << ":1: there is no column " << column << "\n";
      ok = false;
      continue;
    }
    for (const auto& row : table.rows) {
      if (!IsInteger(row.cells[index])) {
        std::cerr << name << ":" << (row.number + 1) << ": column " << column << " holds \""
                  << row.cells[index] << "\", not a whole number\n";
        ok = false;
      }
    }
  }
  return ok;
}

void CompareKeys(const std::string& name, const Table& table, const std::string& masterName,
                 const Table& master) {
  std::set<std::string> mine, theirs;
  for (const auto& row : table.rows) mine.insert(row.cells[0]);
  for (const auto& row : master.rows) theirs.insert(row.cells[0]);
  for (const auto& key : theirs) {
    if (!mine.count(key))
      std::cerr << name << ": warning: key " << key << " of " << masterName << " is missing\n";
  }
  for (const auto& key : mine) {
    if (!theirs.count(key))
      std::cerr << name << ": warning: key " << key << " is not in " << masterName << "\n";
  }
}

int Usage() {
  std::cerr
      << "usage: pack_tables [--integer-columns A,B,...] [--same-keys-as MASTER.csv] INPUT.csv OUTPUT.csv\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> integerColumns;
  std::string masterPath;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--integer-columns" && i + 1 < argc) {
      integerColumns = Split(argv[++i]);
    } else if (arg == "--same-keys-as" && i + 1 < argc) {
      masterPath = argv[++i];
    } else if (arg.starts_with("--")) {
      return Usage();
    } else {
      positional.emplace_back(arg);
    }
  }
  if (positional.size() != 2) return Usage();
  const std::filesystem::path input = positional[0];
  const std::filesystem::path output = positional[1];

  std::optional<std::string> text = ReadFile(input);
  if (!text) {
    std::cerr << input.string() << ": cannot be read\n";
    return 1;
  }
  Table table;
  bool ok = Parse(input.string(), *text, table);
  ok = Check(input.string(), table, integerColumns) && ok;
  if (!ok) return 1;

  if (!masterPath.empty()) {
    std::optional<std::string> masterText = ReadFile(masterPath);
    Table master;
    if (masterText && Parse(masterPath, *masterText, master))
      CompareKeys(input.string(), table, masterPath, master);
  }

  std::optional<std::string> cipher = spire::crypto::EncipherTable(*text, spire::crypto::BuildAesKeyText(),
                                                                   spire::crypto::BuildAesVectorText());
  if (!cipher) {
    std::cerr << input.string() << ": enciphering failed\n";
    return 1;
  }
  std::error_code ec;
  std::filesystem::create_directories(output.parent_path(), ec);
  // Written beside the target and renamed, so an interrupted build never leaves half a table.
  std::filesystem::path temp = output;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(cipher->data(), static_cast<std::streamsize>(cipher->size()));
    if (!out) {
      std::cerr << output.string() << ": cannot be written\n";
      return 1;
    }
  }
  std::filesystem::rename(temp, output, ec);
  if (ec) {
    std::cerr << output.string() << ": cannot be written (" << ec.message() << ")\n";
    return 1;
  }
  return 0;
}
