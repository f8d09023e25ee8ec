#pragma once
// Entry points of the interface toolkit: component types, resource loaders (sprites, fonts) and
// animatable properties; the frame subsystem and, with a window, the drawing pass.

namespace spire {

class World;

void RegisterUITypes();  // idempotent
// Adds the EventSystem (layout and pointer events; add it after the input subsystem) and,
// when `drawing`, the canvas overlay pass.
void InstallUI(World& world, bool drawing);

}  // namespace spire
