/*
 * Compares, each frame, whether the sound should be heard with whether it is playing, and starts
 * or stops it only when the two differ.
 */
#include "run/CheckAudioInCam.h"

#include "engine/core/TypeRegistry.h"
#include "run/GameManager.h"

using namespace spire;

void CheckAudioInCam::Update() {
  AudioSource* audio = myAudio.Get();
  if (!audio) return;
  const GameManager* gm = GameManager::Find();
  const bool quiet = gm && (gm->gameOver || gm->lockControll);
  Renderer* renderer = myRenderer.Get();
  // With no GameManager nothing counts as quiet, but with no renderer the sound is not wanted.
  const bool wanted = !quiet && renderer && renderer->IsVisibleToAnyCamera();
  if (wanted && !audio->IsPlaying())
    audio->Play();
  else if (!wanted && audio->IsPlaying())
    audio->Stop();
}

void CheckAudioInCam::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("myAudio", myAudio);
  v.Field("myRenderer", myRenderer);
}

void CheckAudioInCam::Register() { TypeRegistry::Register<CheckAudioInCam, Component>("CheckAudioInCam"); }
