/*
 * Builds a world with the game's types and subsystems in place, and separately points the log and
 * the preferences at one data folder.
 */
#include "app/GameSetup.h"

#include "GameTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/World.h"
#include "platform/Application.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace spire {

std::unique_ptr<World> CreateGameWorld(const EngineOptions& options) {
  RegisterGameTypes();
  auto world = std::make_unique<World>();
  InstallEngineSubsystems(*world, options);
  return world;
}

bool OpenDataDir(const std::string& dataDir) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  // This test decides, not the error of the creation: a folder that already exists passes, and a
  // plain file of that name fails.
  if (!std::filesystem::is_directory(dataDir, ec)) {
    Log::Error("data folder {} cannot be created", dataDir);
    return false;
  }
  Application::SetPersistentDataPath(dataDir);
  const std::string logPath = (std::filesystem::path(dataDir) / "spire-climb.log").string();
  // A log file that cannot be opened is reported but does not fail the call; preferences are still
  // opened.
  if (!Log::OpenFile(logPath))
    std::fprintf(stderr,
                 "spire-climb: cannot open the log file %s (%s); the log goes to standard error only\n",
                 logPath.c_str(), std::strerror(errno));
  PlayerPrefs::Open((std::filesystem::path(dataDir) / "prefs.db").string());
  return true;
}

}  // namespace spire
