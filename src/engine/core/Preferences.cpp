#include "engine/core/Preferences.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <unordered_map>
#include <variant>

namespace spire {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Value = std::variant<int, float, std::string>;

// Type tags stored with each row, so that a float key is never read back as an int.
enum : int { kTypeInt = 0, kTypeFloat = 1, kTypeString = 2 };

// A lock held by someone else is waited for this long at most: the store is used from the main
// thread, and a frame must not stall on it.
constexpr int kBusyMillis = 4;

enum class Outcome { Ok, Corrupt, Unavailable };

bool IsCorrupt(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

Outcome Classify(int rc) { return IsCorrupt(rc) ? Outcome::Corrupt : Outcome::Unavailable; }

struct Store {
  sqlite3* db = nullptr;
  std::string path;
  std::unordered_map<std::string, Value> cache;  // what the game sees; reads never touch SQLite
  // Writes not yet committed to the file, by key (none: delete the key).
  std::map<std::string, std::optional<Value>> pending;
  bool deleteAllPending = false;
  int batchDepth = 0;
  Clock::time_point nextTry{};
  double retrySeconds = 3;
  bool failureReported = false;  // one log line per stretch of failures
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  std::function<void(const std::string&)> writeObserver;

  ~Store() { Close(); }

  void CloseDb() {
    if (upsert) sqlite3_finalize(upsert);
    if (remove) sqlite3_finalize(remove);
    upsert = remove = nullptr;
    if (db) sqlite3_close(db);
    db = nullptr;
  }
  void Close() {
    CloseDb();
    cache.clear();
    pending.clear();
    deleteAllPending = false;
    batchDepth = 0;
    failureReported = false;
    nextTry = {};
    path.clear();
  }
};

Store& S() {
  static Store store;
  return store;
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

std::string Text(sqlite3_stmt* st, int column) {
  const void* bytes = sqlite3_column_blob(st, column);
  int size = sqlite3_column_bytes(st, column);
  return bytes ? std::string(static_cast<const char*>(bytes), static_cast<size_t>(size)) : std::string();
}

// Reads every row. Rows without a key are skipped with a log line.
int ReadRows(sqlite3* db, std::unordered_map<std::string, Value>& out) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &st, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    if (sqlite3_column_type(st, 0) == SQLITE_NULL) {
      Log::Warning("preferences: skipped a stored value without a key");
      continue;
    }
    std::string key = Text(st, 0);
    switch (sqlite3_column_int(st, 1)) {
      case kTypeInt:
        out[key] = sqlite3_column_int(st, 2);
        break;
      case kTypeFloat:
        out[key] = static_cast<float>(sqlite3_column_double(st, 2));
        break;
      default:
        out[key] = Text(st, 2);
    }
  }
  sqlite3_finalize(st);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Opens the database, checks that it is intact and reads it. On failure the handle is closed and
// `reason` says why.
Outcome TryOpen(const std::string& path, sqlite3*& db, std::unordered_map<std::string, Value>& rows,
                std::string& reason) {
  db = nullptr;
  rows.clear();
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](int code) {
    reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    if (db) sqlite3_close(db);
    db = nullptr;
    return Classify(code);
  };
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyMillis);
  // Closing a connection deletes the write-ahead log, even that of a file it could not read;
  // until the file has proved sound, its log is kept whatever happens.
  int persistLog = 1;
  sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persistLog);

  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_step(check);
  if (rc == SQLITE_ROW && Text(check, 0) != "ok") {
    reason = "integrity check: " + Text(check, 0);
    sqlite3_finalize(check);
    sqlite3_close(db);
    db = nullptr;
    return Outcome::Corrupt;
  }
  sqlite3_finalize(check);
  if (rc != SQLITE_ROW) return fail(rc);
  if (sqlite3_db_readonly(db, "main") == 1) {
    sqlite3_close(db);
    db = nullptr;
    reason = "the file is read-only";
    return Outcome::Unavailable;
  }
  // WAL keeps each commit in the log file before Set returns; NORMAL sync survives a crash of
  // the process (the data is in the kernel's hands), Save checkpoints with a full sync.
  for (const char* sql :
       {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)"}) {
    if ((rc = Exec(db, sql)) != SQLITE_OK) return fail(rc);
  }
  if ((rc = ReadRows(db, rows)) != SQLITE_OK) return fail(rc);
  persistLog = 0;
  sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persistLog);
  return Outcome::Ok;
}

// Moves a damaged file and its write-ahead log aside under one free number. Nothing is deleted
// but the shared-memory index, which holds no data. None when the move did not happen.
std::optional<std::string> MoveAside(const std::string& path) {
  std::error_code ec;
  std::string target;
  for (int n = 1;; ++n) {
    target = path + ".corrupt-" + std::to_string(n);
    if (!fs::exists(target, ec) && !fs::exists(target + "-wal", ec)) break;
  }
  fs::rename(path, target, ec);
  if (ec) return std::nullopt;
  if (fs::exists(path + "-wal", ec)) {
    fs::rename(path + "-wal", target + "-wal", ec);
    if (ec) {
      std::error_code back;
      fs::rename(target, path, back);  // a log without its database must not be left behind
      return std::nullopt;
    }
  }
  fs::remove(path + "-shm", ec);
  return target;
}

bool Prepare(Store& s) {
  return sqlite3_prepare_v2(s.db,
                            "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET type = ?2, value = ?3",
                            -1, &s.upsert, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(s.db, "DELETE FROM prefs WHERE key = ?1", -1, &s.remove, nullptr) == SQLITE_OK;
}

int BindAndStep(Store& s, const std::string& key, const std::optional<Value>& value) {
  sqlite3_stmt* st = value ? s.upsert : s.remove;
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (value) {
    if (auto* i = std::get_if<int>(&*value)) {
      sqlite3_bind_int(st, 2, kTypeInt);
      sqlite3_bind_int(st, 3, *i);
    } else if (auto* f = std::get_if<float>(&*value)) {
      sqlite3_bind_int(st, 2, kTypeFloat);
      sqlite3_bind_double(st, 3, *f);
    } else {
      const std::string& text = std::get<std::string>(*value);
      sqlite3_bind_int(st, 2, kTypeString);
      sqlite3_bind_text(st, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
  }
  int rc = sqlite3_step(st);
  sqlite3_reset(st);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void ReportFailure(Store& s, const std::string& what) {
  s.nextTry = Clock::now() +
              std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s.retrySeconds));
  if (s.failureReported) return;
  s.failureReported = true;
  Log::Error("preferences: {}; the game keeps its values in memory and tries the file again", what);
}

// Commits every pending write in one transaction. True when nothing is left pending.
bool Flush(Store& s, bool force = false) {
  if (s.pending.empty() && !s.deleteAllPending) return true;
  if (!s.db || s.batchDepth > 0) return false;
  if (!force && Clock::now() < s.nextTry) return false;
  int rc = Exec(s.db, "BEGIN IMMEDIATE");
  if (rc == SQLITE_OK && s.deleteAllPending) rc = Exec(s.db, "DELETE FROM prefs");
  for (auto it = s.pending.begin(); rc == SQLITE_OK && it != s.pending.end(); ++it)
    rc = BindAndStep(s, it->first, it->second);
  if (rc == SQLITE_OK) rc = Exec(s.db, "COMMIT");
  if (rc != SQLITE_OK) {
    std::string why = sqlite3_errmsg(s.db);
    if (!sqlite3_get_autocommit(s.db)) Exec(s.db, "ROLLBACK");
    ReportFailure(s, fmt::format("{} refused {} change(s): {}", s.path, s.pending.size(), why));
    return false;
  }
  s.pending.clear();
  s.deleteAllPending = false;
  if (s.failureReported) Log::Info("preferences: {} is writable again; everything is stored", s.path);
  s.failureReported = false;
  return true;
}

// Opens the file of `s.path`. What is on disk wins over values set in memory while the file
// could not be opened (the game reads its progress again after this); changes to keys the file
// does not have are kept and committed.
bool Connect(Store& s) {
  sqlite3* db = nullptr;
  std::unordered_map<std::string, Value> rows;
  std::string reason;
  Outcome outcome = TryOpen(s.path, db, rows, reason);
  if (outcome == Outcome::Corrupt) {
    if (std::optional<std::string> aside = MoveAside(s.path)) {
      Log::Error("preferences: {} is not a readable store ({}); moved it to {} and started an empty one",
                 s.path, reason, *aside);
      outcome = TryOpen(s.path, db, rows, reason);
      if (outcome == Outcome::Corrupt) outcome = Outcome::Unavailable;
    } else {
      reason += "; it could not be moved aside and is left as it is";
      outcome = Outcome::Unavailable;
    }
  }
  if (outcome != Outcome::Ok || (s.db = db, !Prepare(s))) {
    if (outcome == Outcome::Ok) reason = sqlite3_errmsg(db);
    s.CloseDb();
    ReportFailure(s, fmt::format("cannot use {} now ({}); its files are left untouched", s.path, reason));
    return false;
  }
  int dropped = 0;
  for (auto& [key, value] : rows) {
    dropped += s.pending.erase(key) > 0;
    s.cache[key] = std::move(value);
  }
  if (s.deleteAllPending) {
    s.deleteAllPending = false;
    ++dropped;
  }
  if (dropped > 0)
    Log::Warning("preferences: {} opened late; its stored values replace {} set in memory meanwhile", s.path,
                 dropped);
  if (s.failureReported) Log::Info("preferences: {} is open again", s.path);
  s.failureReported = false;
  s.nextTry = {};
  return Flush(s, true);
}

bool Stage(const std::string& key, std::optional<Value> value) {
  auto& s = S();
  if (s.writeObserver) s.writeObserver(key);
  if (value)
    s.cache[key] = *value;
  else
    s.cache.erase(key);
  if (s.path.empty()) return true;  // the in-memory store asked for: nothing to refuse it
  s.pending[key] = std::move(value);
  if (s.batchDepth > 0) return true;
  // A file that could not be opened is tried again only by Retry, when the game reads its
  // progress again: values it holds in memory must not be written over what the file keeps.
  return Flush(s);
}

template <class T>
std::optional<T> Read(const std::string& key) {
  auto& cache = S().cache;
  auto it = cache.find(key);
  if (it == cache.end()) return std::nullopt;
  if (auto* v = std::get_if<T>(&it->second)) return *v;
  return std::nullopt;
}

}  // namespace

bool PlayerPrefs::Open(const std::string& path) {
  auto& s = S();
  s.Close();
  std::error_code ec;
  auto parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  s.path = path;
  return Connect(s);
}

bool PlayerPrefs::Retry() {
  auto& s = S();
  if (s.db || s.path.empty()) return s.db != nullptr;
  return Connect(s);
}

void PlayerPrefs::OpenInMemory() { S().Close(); }
void PlayerPrefs::Close() {
  auto& s = S();
  Flush(s, true);
  s.Close();
}
const std::string& PlayerPrefs::Path() { return S().path; }
bool PlayerPrefs::OnDisk() { return S().db && S().pending.empty() && !S().deleteAllPending; }

bool PlayerPrefs::HasKey(const std::string& key) { return S().cache.count(key) > 0; }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  return Read<int>(key).value_or(defaultValue);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  return Read<float>(key).value_or(defaultValue);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Read<std::string>(key).value_or(defaultValue);
}

bool PlayerPrefs::SetInt(const std::string& key, int value) { return Stage(key, Value(value)); }
bool PlayerPrefs::SetFloat(const std::string& key, float value) { return Stage(key, Value(value)); }
bool PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  return Stage(key, Value(value));
}
bool PlayerPrefs::DeleteKey(const std::string& key) { return Stage(key, std::nullopt); }

void PlayerPrefs::DeleteAll() {
  auto& s = S();
  s.cache.clear();
  if (s.path.empty()) return;
  s.pending.clear();
  s.deleteAllPending = true;
  Flush(s);
}

void PlayerPrefs::Save() {
  auto& s = S();
  Flush(s, true);
  if (s.db) Exec(s.db, "PRAGMA wal_checkpoint(FULL)");
}

PlayerPrefs::Batch::Batch() { ++S().batchDepth; }
PlayerPrefs::Batch::~Batch() {
  // A destructor must not throw (that would end the game): a commit that fails this way is
  // logged instead.
  try {
    Commit();
  } catch (const std::exception& e) {
    Log::Error("preferences: a batch of writes could not be committed: {}", e.what());
  }
}

bool PlayerPrefs::Batch::Commit() {
  if (!open_) return OnDisk();
  open_ = false;
  auto& s = S();
  if (--s.batchDepth > 0) return true;
  return Flush(s);
}

void PlayerPrefs::SetWriteObserver(std::function<void(const std::string& key)> observer) {
  S().writeObserver = std::move(observer);
}

void PlayerPrefs::SetRetrySeconds(double seconds) { S().retrySeconds = seconds; }

}  // namespace spire
