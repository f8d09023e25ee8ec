/*
 * Passes each request to the sound or effect manager present at that moment and does nothing
 * without one, so callers need no check of their own.
 */
#include "run/ItemFeedback.h"

#include "run/EffectManager.h"
#include "run/SoundManager.h"

namespace ItemFeedback {

void PlaySound(const std::string& clipName) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayAudio(clipName);
}

void SilenceMusic() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PauseBGM();
}

void HitBurst(spire::Vector3 position) {
  if (EffectManager* effects = EffectManager::Instance()) effects->ShowBloodEffect(position);
}

}  // namespace ItemFeedback
