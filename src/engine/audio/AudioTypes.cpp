/*
 * Registers the clip loader, then AudioSource as a kind of Component, with the four argument-free
 * playback methods that can be called by name.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

namespace spire {

void RegisterAudioTypes() {
  AudioClip::RegisterLoader();
  TypeRegistry::Register<AudioSource, Component>("AudioSource")
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause);
}

}  // namespace spire
