#pragma once
// The scene's interface root ("Canvas") that screens live under.

#include "engine/core/GameObject.h"

#include <string>

namespace Brenvik::Core::ScreenRoot {

// The active object named "Canvas", or a new one with a default canvas (logged).
spire::GameObject* FindOrCreateCanvas();
// A direct child of the canvas with this name, inactive ones included.
spire::Transform* FindChild(spire::GameObject* canvas, const std::string& name);
// Stretches a screen over the whole canvas (above the bottom inset) and puts it flat in the
// canvas plane.
void FillCanvas(spire::GameObject* screen);

// A strip at the bottom of the screen that screens leave free (the ad banner), in canvas units.
// Setting it moves the lower edge of every screen of `canvas` that stretches over the whole
// canvas; screens built later get it from FillCanvas. 0: screens reach the bottom.
void SetBottomInset(float units, spire::GameObject* canvas);
float BottomInset();

}  // namespace Brenvik::Core::ScreenRoot
