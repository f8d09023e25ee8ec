#pragma once
// Registration of every component type of the game (and of the engine), in one place.

namespace spire {
void RegisterGameTypes();  // idempotent
}
