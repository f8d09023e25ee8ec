#pragma once
// Advances the sound output once a frame, with real time (sounds are not slowed by the time
// scale). Headless worlds make sure the silent recorder is in use; windowed ones open the
// device.

#include "engine/core/Subsystem.h"

namespace spire {

class AudioSubsystem final : public Subsystem {
 public:
  explicit AudioSubsystem(bool useDevice);
  void EndFrame(World& world) override;
};

}  // namespace spire
