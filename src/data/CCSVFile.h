#pragma once
// Loader of the game's data tables: comma-separated text files among the resources, usually
// AES-enciphered (UtilityV2). The first row holds the column titles; each later row is handed
// to the concrete table's ParserLine, which reads cells by title and fills its own storage.
//
// File rules: UTF-8, an optional byte-order mark is dropped; rows end with a line feed and a
// carriage return before it is removed; empty rows are skipped; no quoting, so a cell holds no
// comma or line break; every data row has as many cells as the header. A row with another cell
// count is reported and ends the load (the rows before it stay).
//
// Main thread only. Loading runs to completion inside the call.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brenvik::Core {

// The parts of the loader that do not depend on the concrete table class.
class CCSVFileBase {
 public:
  virtual ~CCSVFileBase() = default;

  // Parses a whole file's text, replacing every earlier row. False when ParserLine refused a
  // row (OnLoadFinish is then not called).
  bool Load(std::string_view file_content);

  // Cell of the current row under `columnTitle`; none when no column has that title. For use
  // inside ParserLine.
  std::optional<std::string> ReadString(std::string_view columnTitle) const;
  // Cell read as a signed decimal 32-bit integer, blanks around it allowed; 0 when the column
  // is absent. A cell that is not such a number is logged, reads as 0 and marks the row
  // (RowHasBadCell), so the table can skip it.
  std::int32_t ReadInt(std::string_view columnTitle);

  // Hooks, in this order. ParserLine handles m_ColumnValues of the current row; Destroy forgets
  // every row; OnLoadFinish runs after a complete load.
  virtual bool ParserLine() { return true; }
  virtual void Destroy() {}
  virtual void OnLoadFinish();

  const std::string& FileName() const { return fileName_; }  // for messages; may be empty

 protected:
  // Reads the resource `filename` ("Data/Config.csv" is the resource "Data/Config"), deciphers
  // it when `decipher` is set, and loads it. False when the resource does not exist.
  bool LoadResource(std::string_view filename, bool decipher);

  bool RowHasBadCell() const { return rowHasBadCell_; }
  int RowNumber() const { return rowNumber_; }  // header = 0
  // Logs, once per load, that the table cannot read a column it needs.
  void RequireColumns(std::initializer_list<std::string_view> titles);

  char m_cSep = ',';
  std::vector<std::string> m_ColumnTitles;
  std::vector<std::string> m_ColumnValues;

 private:
  int ColumnIndex(std::string_view columnTitle) const;

  std::string fileName_;
  int rowNumber_ = 0;
  bool rowHasBadCell_ = false;
  bool columnsChecked_ = false;
};

// The table class T derives from CCSVFile<T> and reaches its single instance through Instance.
template <class T>
class CCSVFile : public CCSVFileBase {
 public:
  static T& Instance() {  // created with T's parameterless constructor on first access
    if (!_instance) _instance = std::make_unique<T>();
    return *_instance;
  }

  // Loads the table from the resources (completely, before it returns). The file is deciphered
  // when both this class and `isEncryptFile` say it is enciphered. False when the resource does
  // not exist; the table then stays as it was.
  bool LoadAsync(std::string_view filename, bool isEncryptFile) {
    return LoadResource(filename, isEncrypt && isEncryptFile);
  }

  static inline bool isEncrypt = true;  // tables of this class are stored enciphered

 private:
  static inline std::unique_ptr<T> _instance;
};

}  // namespace Brenvik::Core
