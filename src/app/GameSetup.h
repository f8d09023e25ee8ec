#pragma once
// What the executable and the scenario tests share to bring up the game: a world with every
// subsystem and every type registered, and the process-wide stores.

#include "engine/Engine.h"

#include <memory>
#include <string>

namespace spire {

class World;

std::unique_ptr<World> CreateGameWorld(const EngineOptions& options);

// Points preferences and the log file at `dataDir` (created when missing). False when the
// folder cannot be used.
bool OpenDataDir(const std::string& dataDir);

}  // namespace spire
