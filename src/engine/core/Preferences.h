#pragma once
// Durable key/value store of ints, floats and strings (the player's preferences), kept in an
// SQLite file in the data directory. Every Set is committed at once, so nothing is lost if the
// process dies between two frames; Save additionally forces the file to disk. Writes that belong
// together go in one Batch and commit together.
//
// The store is process-wide: Open it once at start-up (the host does). Until it is opened, an
// in-memory store is used, so code and tests never crash for want of a file.
//
// When the file cannot be used:
// - only a file that SQLite reports as corrupt or as not a database is moved aside, to
//   "<path>.corrupt-<n>" together with its write-ahead log ("<path>.corrupt-<n>-wal"), and an
//   empty store takes its place; a log that may hold committed writes is never deleted;
// - a busy, locked, unreadable or read-only file, a full disk or a failure to create the journal
//   leaves the files untouched: the game runs on in memory (one log line), and the store tries
//   the file again when the game next reads its progress (Retry); what is on disk then wins over
//   values set in memory meanwhile. Writes that an open file refuses (a lock, a full disk) stay
//   pending and are committed a few seconds later, by the next write, Save or Close.
// - No call waits on a lock for more than a few milliseconds (the main thread must not stall).

#include <functional>
#include <string>

namespace spire {

class PlayerPrefs {
 public:
  // Opens (or creates) the store at `path`. Returns false when the file cannot be used now (the
  // in-memory store is used then, and the file is tried again later).
  static bool Open(const std::string& path);
  // Tries again a file that Open could not use; true when the file is open. Call it just before
  // reading the progress from scratch (the values read back replace those set in memory).
  static bool Retry();
  static void OpenInMemory();  // a fresh, empty, volatile store (tests)
  static void Close();
  static const std::string& Path();  // the file asked for; empty for the in-memory store
  static bool OnDisk();              // the file is open and every write so far is committed

  static bool HasKey(const std::string& key);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  // The Set calls return true when the value is committed to the file (or staged in a batch, or
  // the store is the in-memory one); false when the file could not take it (it lives in memory
  // for now and is retried).
  static bool SetInt(const std::string& key, int value);
  static bool SetFloat(const std::string& key, float value);
  static bool SetString(const std::string& key, const std::string& value);  // any bytes, NUL too
  static bool DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save();  // full sync to disk

  // Writes made while a Batch lives commit together when the outermost one ends.
  class Batch {
   public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    bool Commit();  // ends the batch early; true when committed
   private:
    bool open_ = true;
  };

  // Tests: called with the key before each write is staged (a crash can be placed between two
  // writes). None by default.
  static void SetWriteObserver(std::function<void(const std::string& key)> observer);
  // Tests: how long after a failure the file is tried again (default 3 s).
  static void SetRetrySeconds(double seconds);
};

}  // namespace spire
