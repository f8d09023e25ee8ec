/*
 * Chooses the backend at construction, leaving a recorder already in use alone, then feeds it
 * unscaled frame time at each EndFrame.
 */
#include "engine/audio/AudioSubsystem.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"

namespace spire {

AudioSubsystem::AudioSubsystem(bool useDevice) {
  if (useDevice)
    Audio::OpenDevice();
  else if (!Audio::Recorder())
    Audio::CloseDevice();
}

void AudioSubsystem::EndFrame(World& world) { Audio::Backend().Update(world.GetClock().unscaledDeltaTime); }

}  // namespace spire
