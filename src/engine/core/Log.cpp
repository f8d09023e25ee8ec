/*
 * Delivers log lines to standard error, an optional file and the registered sinks, with the
 * settings in one process-wide state. Write does not filter: the header's templates compare with
 * Level() before formatting, so a direct Write goes out at any level. One mutex is held for a
 * whole Write, so lines from several threads reach the outputs one at a time. LogCapture joins the
 * same sink list while it lives.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace spire {
namespace {

struct LogState {
  std::mutex mutex;
  LogLevel level = LogLevel::Info;
  bool toStderr = true;
  std::FILE* file = nullptr;
  std::map<int, Log::Sink> sinks;
  int nextSinkId = 1;
};

LogState& State() {
  // Built on the first call, so logging already works during static initialization elsewhere.
  static LogState state;
  return state;
}

const char* LevelTag(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
    case LogLevel::None:
      break;
  }
  return "";
}

}  // namespace

namespace Log {

void SetLevel(LogLevel level) { State().level = level; }
LogLevel Level() { return State().level; }

bool ParseLevel(std::string_view text, LogLevel& out) {
  static const std::pair<std::string_view, LogLevel> kNames[] = {{"debug", LogLevel::Debug},
                                                                 {"info", LogLevel::Info},
                                                                 {"warning", LogLevel::Warning},
                                                                 {"error", LogLevel::Error},
                                                                 {"none", LogLevel::None}};
  for (const auto& [name, level] : kNames) {
    if (name == text) {
      out = level;
      return true;
    }
  }
  return false;
}

bool OpenFile(const std::string& path) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  // If this fails, file is null and lines still reach the other outputs.
  s.file = std::fopen(path.c_str(), "a");
  return s.file != nullptr;
}

void CloseFile() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
}

void SetStderr(bool on) { State().toStderr = on; }

int AddSink(Sink sink) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Ids are not reused, so an old id cannot remove a later sink.
  int id = s.nextSinkId++;
  s.sinks[id] = std::move(sink);
  return id;
}

void RemoveSink(int id) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.sinks.erase(id);
}

void Write(LogLevel level, std::string_view line) {
  auto& s = State();
  // Still locked while the sinks run, and not recursive: a sink must not log or add or remove
  // sinks.
  std::lock_guard lock(s.mutex);
  if (s.toStderr) std::fprintf(stderr, "[%s] %.*s\n", LevelTag(level), int(line.size()), line.data());
  if (s.file) {
    std::fprintf(s.file, "[%s] %.*s\n", LevelTag(level), int(line.size()), line.data());
    // Flushed per line so the last lines survive a crash.
    std::fflush(s.file);
  }
  for (auto& [id, sink] : s.sinks) sink(level, line);
}

}  // namespace Log

LogCapture::LogCapture() {
  previousLevel_ = Log::Level();
  Log::SetLevel(LogLevel::Debug);
  sinkId_ = Log::AddSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() {
  // Removed first because the sink writes to this object's lines_. Nested captures must end in
  // reverse order to restore the right level.
  Log::RemoveSink(sinkId_);
  Log::SetLevel(previousLevel_);
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

int LogCapture::Count(std::string_view fragment) const {
  int n = 0;
  // Counts lines, not occurrences.
  for (const auto& line : lines_) n += line.find(fragment) != std::string::npos ? 1 : 0;
  return n;
}

}  // namespace spire
