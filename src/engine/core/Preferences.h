#pragma once
// Durable key/value store of ints, floats and strings (the player's preferences), kept in an
// SQLite file in the data directory. Every Set is committed at once, so nothing is lost if the
// process dies between two frames; Save additionally forces the file to disk.
//
// The store is process-wide: Open it once at start-up (the host does). Until it is opened, an
// in-memory store is used, so code and tests never crash for want of a file.

#include <memory>
#include <string>

namespace spire {

class PlayerPrefs {
 public:
  // Opens (or creates) the store at `path`. A file that is not a readable database is reported,
  // moved aside to "<path>.corrupt-<n>" and replaced by an empty store. Returns false only when
  // no store could be opened at all (the in-memory store is used then).
  static bool Open(const std::string& path);
  static void OpenInMemory();  // a fresh, empty, volatile store (tests)
  static void Close();
  static const std::string& Path();  // empty for the in-memory store

  static bool HasKey(const std::string& key);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save();  // full sync to disk
};

}  // namespace spire
