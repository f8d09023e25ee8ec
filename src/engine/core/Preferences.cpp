#include "engine/core/Preferences.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <unordered_map>
#include <variant>

namespace spire {
namespace {

using Value = std::variant<int, float, std::string>;

// Type tags stored with each row, so that a float key is never read back as an int.
enum : int { kTypeInt = 0, kTypeFloat = 1, kTypeString = 2 };

struct Store {
  sqlite3* db = nullptr;
  std::string path;
  std::unordered_map<std::string, Value> cache;  // mirrors the table; reads never touch SQLite
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;

  ~Store() { Close(); }

  void Close() {
    if (upsert) sqlite3_finalize(upsert);
    if (remove) sqlite3_finalize(remove);
    upsert = remove = nullptr;
    if (db) sqlite3_close(db);
    db = nullptr;
    cache.clear();
    path.clear();
  }
};

Store& S() {
  static Store store;
  return store;
}

bool Exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    Log::Error("preferences: {} ({})", err ? err : "unknown error", sql);
    sqlite3_free(err);
    return false;
  }
  return true;
}

// Opens the database and checks that it is intact; on any failure the handle is closed.
sqlite3* TryOpen(const std::string& path, bool& corrupt) {
  corrupt = false;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    Log::Error("preferences: cannot open {}: {}", path, db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close(db);
    corrupt = std::filesystem::exists(path);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 2000);
  bool ok = true;
  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
    ok = false;
  } else {
    ok = sqlite3_step(check) == SQLITE_ROW &&
         std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  }
  sqlite3_finalize(check);
  // WAL keeps each commit in the log file before Set returns; NORMAL sync survives a crash of
  // the process (the data is in the kernel's hands), Save checkpoints with a full sync.
  ok = ok && Exec(db, "PRAGMA journal_mode=WAL") && Exec(db, "PRAGMA synchronous=NORMAL") &&
       Exec(db,
            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, "
            "value)");
  if (!ok) {
    sqlite3_close(db);
    corrupt = true;
    return nullptr;
  }
  return db;
}

bool LoadCache(Store& s) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(s.db, "SELECT key, type, value FROM prefs", -1, &st, nullptr) != SQLITE_OK)
    return false;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    switch (sqlite3_column_int(st, 1)) {
      case kTypeInt:
        s.cache[key] = sqlite3_column_int(st, 2);
        break;
      case kTypeFloat:
        s.cache[key] = static_cast<float>(sqlite3_column_double(st, 2));
        break;
      default: {
        const unsigned char* text = sqlite3_column_text(st, 2);
        s.cache[key] = std::string(text ? reinterpret_cast<const char*>(text) : "");
      }
    }
  }
  sqlite3_finalize(st);
  return rc == SQLITE_DONE;
}

std::string MoveAside(const std::string& path) {
  for (int n = 1;; ++n) {
    std::string target = path + ".corrupt-" + std::to_string(n);
    if (std::filesystem::exists(target)) continue;
    std::error_code ec;
    std::filesystem::rename(path, target, ec);
    // The log files belong to the broken database; they must not be replayed into the new one.
    std::filesystem::remove(path + "-wal", ec);
    std::filesystem::remove(path + "-shm", ec);
    return target;
  }
}

bool Prepare(Store& s) {
  return sqlite3_prepare_v2(s.db,
                            "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET type = ?2, value = ?3",
                            -1, &s.upsert, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(s.db, "DELETE FROM prefs WHERE key = ?1", -1, &s.remove, nullptr) == SQLITE_OK;
}

void Write(const std::string& key, const Value& value) {
  auto& s = S();
  s.cache[key] = value;
  if (!s.upsert) return;
  sqlite3_reset(s.upsert);
  sqlite3_bind_text(s.upsert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  if (auto* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(s.upsert, 2, kTypeInt);
    sqlite3_bind_int(s.upsert, 3, *i);
  } else if (auto* f = std::get_if<float>(&value)) {
    sqlite3_bind_int(s.upsert, 2, kTypeFloat);
    sqlite3_bind_double(s.upsert, 3, *f);
  } else {
    sqlite3_bind_int(s.upsert, 2, kTypeString);
    sqlite3_bind_text(s.upsert, 3, std::get<std::string>(value).c_str(), -1, SQLITE_TRANSIENT);
  }
  if (sqlite3_step(s.upsert) != SQLITE_DONE)
    Log::Error("preferences: cannot store {}: {}", key, sqlite3_errmsg(s.db));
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
  auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);

  bool corrupt = false;
  s.db = TryOpen(path, corrupt);
  if (s.db && !LoadCache(s)) {
    sqlite3_close(s.db);
    s.db = nullptr;
    corrupt = true;
  }
  if (!s.db && corrupt) {
    std::string aside = MoveAside(path);
    Log::Error("preferences: {} is not a readable store; moved it to {} and started an empty one", path,
               aside);
    s.cache.clear();
    s.db = TryOpen(path, corrupt);
  }
  if (!s.db || !Prepare(s)) {
    Log::Error("preferences: no store at {}; values last only until the game quits", path);
    s.Close();
    return false;
  }
  s.path = path;
  return true;
}

void PlayerPrefs::OpenInMemory() { S().Close(); }
void PlayerPrefs::Close() { S().Close(); }
const std::string& PlayerPrefs::Path() { return S().path; }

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

void PlayerPrefs::SetInt(const std::string& key, int value) { Write(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Write(key, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Write(key, value); }

void PlayerPrefs::DeleteKey(const std::string& key) {
  auto& s = S();
  s.cache.erase(key);
  if (!s.remove) return;
  sqlite3_reset(s.remove);
  sqlite3_bind_text(s.remove, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_step(s.remove);
}

void PlayerPrefs::DeleteAll() {
  auto& s = S();
  s.cache.clear();
  if (s.db) Exec(s.db, "DELETE FROM prefs");
}

void PlayerPrefs::Save() {
  auto& s = S();
  if (s.db) Exec(s.db, "PRAGMA wal_checkpoint(FULL)");
}

}  // namespace spire
