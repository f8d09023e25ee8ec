#pragma once
// Helpers for tests that put the preferences file under faults: a scratch folder, raw access to
// the file beside the store, and a child process (optionally unprivileged, optionally with a
// file size limit) for faults that would otherwise hit the test itself.

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace spire::testing {

// A folder of its own for one test, removed afterwards (permissions put back first).
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& tag) {
    dir = std::filesystem::temp_directory_path() / ("spire-store-" + std::to_string(::getpid()) + "-" + tag);
    Remove();
    std::filesystem::create_directories(dir);
    std::filesystem::permissions(dir, std::filesystem::perms::all);  // an unprivileged child may enter
    path = (dir / "prefs.db").string();
  }
  ~ScratchFolder() { Remove(); }
  void Remove() {
    std::error_code ec;
    RestorePermissions();
    std::filesystem::remove_all(dir, ec);
  }
  void RestorePermissions() {
    std::error_code ec;
    if (std::filesystem::exists(dir, ec)) {
      std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                   ec);
      for (auto& e : std::filesystem::directory_iterator(dir, ec))
        std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    }
  }
  // The names and sizes of the files in the folder, sorted; the shared-memory index SQLite may
  // create on its own ("-shm") is left out.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dir)) {
      std::string name = e.path().filename().string();
      if (name.ends_with("-shm")) continue;
      names.push_back(name + " " + std::to_string(e.file_size()));
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  std::filesystem::path dir;
  std::string path;
};

// A second connection to the store's file, as another program (or a second copy of the game)
// would hold it.
class RawStore {
 public:
  explicit RawStore(const std::string& path) { sqlite3_open(path.c_str(), &db); }
  ~RawStore() { sqlite3_close(db); }
  bool Exec(const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  sqlite3* db = nullptr;
};

struct ChildOptions {
  bool unprivileged = false;  // run as "nobody" when the test runs as root
  long fileSizeLimit = -1;    // bytes a file may grow to (a full disk); -1: no limit
};

// Runs `body` in a child process; returns its exit code (128 + signal when killed).
inline int RunInChild(const ChildOptions& options, const std::function<int()>& body) {
  pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (options.unprivileged && ::geteuid() == 0) {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(90);
    }
    if (options.fileSizeLimit >= 0) {
      std::signal(SIGXFSZ, SIG_IGN);  // writes past the limit fail instead of killing
      rlimit limit{static_cast<rlim_t>(options.fileSizeLimit), static_cast<rlim_t>(options.fileSizeLimit)};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(91);
    }
    ::_exit(body());
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return -1;
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

}  // namespace spire::testing
