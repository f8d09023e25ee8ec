#pragma once
// Start-up of the engine: registers every engine component type and adds the subsystems to a
// world in frame order.

namespace spire {

class World;

struct EngineOptions {
  bool headless = true;  // no window, GL or audio device
};

void RegisterEngineTypes();  // idempotent
void InstallEngineSubsystems(World& world, const EngineOptions& options);

}  // namespace spire
