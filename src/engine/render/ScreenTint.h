#pragma once
// A tint over the 3D picture, under the interface: a coloured edge that closes in from the
// screen's borders (a danger warning) and a whole-screen flash (a hit). Both are off until set;
// headless runs keep the values and draw nothing.

#include "engine/core/Vector.h"

namespace spire::ScreenTint {

// Strength 0..1 of the edge; 0 switches it off.
void SetEdge(Color color, float strength);
// Strength 0..1 of the flash over the whole picture; the caller fades it.
void SetFlash(Color color, float strength);
float EdgeStrength();
float FlashStrength();
void Reset();

}  // namespace spire::ScreenTint
