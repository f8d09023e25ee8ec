#pragma once
// Plain-text log with levels. Lines go to standard error and to a log file in the data
// directory (once OpenFile is called); tests capture lines through LogCapture.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace spire {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, None = 4 };

namespace Log {

using Sink = std::function<void(LogLevel, std::string_view line)>;

void SetLevel(LogLevel level);  // lines below this level are dropped (default Info)
LogLevel Level();
bool ParseLevel(std::string_view text, LogLevel& out);  // "debug", "info", "warning", "error", "none"
bool OpenFile(const std::string& path);                 // also write every line to this file (appending)
void CloseFile();
void SetStderr(bool on);  // echo to standard error (default on)
int AddSink(Sink sink);   // returns an id for RemoveSink
void RemoveSink(int id);

void Write(LogLevel level, std::string_view line);

template <class... Args>
void Debug(fmt::format_string<Args...> f, Args&&... args) {
  if (Level() <= LogLevel::Debug) Write(LogLevel::Debug, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Info(fmt::format_string<Args...> f, Args&&... args) {
  if (Level() <= LogLevel::Info) Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Warning(fmt::format_string<Args...> f, Args&&... args) {
  if (Level() <= LogLevel::Warning) Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> f, Args&&... args) {
  if (Level() <= LogLevel::Error) Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
}

}  // namespace Log

// Collects every line written while it lives (whatever the level filter), for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  int Count(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  int sinkId_ = 0;
  LogLevel previousLevel_ = LogLevel::Info;
};

}  // namespace spire
