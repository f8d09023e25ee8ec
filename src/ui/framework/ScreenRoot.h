#pragma once
// The scene's interface root ("Canvas") that screens live under.

#include "engine/core/GameObject.h"

#include <string>

namespace Brenvik::Core::ScreenRoot {

// The active object named "Canvas", or a new one with a default canvas (logged).
spire::GameObject* FindOrCreateCanvas();
// A direct child of the canvas with this name, inactive ones included.
spire::Transform* FindChild(spire::GameObject* canvas, const std::string& name);
// Stretches a screen over the whole canvas and puts it flat in the canvas plane.
void FillCanvas(spire::GameObject* screen);

}  // namespace Brenvik::Core::ScreenRoot
