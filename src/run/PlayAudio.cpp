/*
 * Forwards animation events to the sound facade by clip name, and registers both hooks by name so
 * that clips can call them.
 */
#include "run/PlayAudio.h"

#include "engine/core/TypeRegistry.h"
#include "run/SoundManager.h"

using namespace spire;

void PlayAudio::PlayAudioSpinGear() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayAudio("SpinGear", Vector3());
}

void PlayAudio::Register() {
  TypeRegistry::Register<PlayAudio, Component>("PlayAudio")
      .Method("PlayAudioSpinGear", &PlayAudio::PlayAudioSpinGear)
      .Method("PlayAudioPopup", &PlayAudio::PlayAudioPopup);
}
