#pragma once
// The sounds and effects that pick-ups and hazards give, in one place: one-shot clips by name,
// the music switched off by a hit, and the hit burst.

#include "engine/core/Vector.h"

#include <string>

namespace ItemFeedback {
void PlaySound(const std::string& clipName);  // "CollectCoin", "BreakObstacle", "JumpArrow" ...
void SilenceMusic();
void HitBurst(spire::Vector3 position);
}  // namespace ItemFeedback
