#include "run/ItemFeedback.h"

#include "engine/core/Log.h"

namespace ItemFeedback {

void PlaySound(const std::string& clipName) { spire::Log::Debug("sound {}", clipName); }

void SilenceMusic() { spire::Log::Debug("music off"); }

void HitBurst(spire::Vector3 position) {
  spire::Log::Debug("hit burst at ({:.2f}, {:.2f}, {:.2f})", position.x, position.y, position.z);
}

}  // namespace ItemFeedback
