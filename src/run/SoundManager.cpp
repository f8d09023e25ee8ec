/*
 * Plays one-shot clips and controls the background music for the whole game. Named requests go
 * through GetAudioClip and its cache, fixed clips through PlaySound, and both check the soundOn
 * field. The two switches are stored as preferences, and Awake reads them back, so a choice
 * survives a restart.
 */
#include "run/SoundManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

using namespace spire;

namespace {
const char* const kSoundOnKey = "SoundOn";
const char* const kMusicOnKey = "MusicOn";
}  // namespace

void SoundManager::Awake() {
  // A second copy destroys its object and returns before it binds anything, so the first keeps its
  // sources and cache.
  if (SoundManager* existing = _instance.Get(); existing && existing != this) {
    spire::Destroy(gameObject());
    return;
  }
  _instance = this;
  DontDestroyOnLoad(gameObject());
  audioSource = gameObject()->GetComponent<AudioSource>();
  audioDict.clear();
  soundOn = SoundOn();
  Transform* t = transform();
  audioSounceBGM = t->ChildCount() > 0 ? t->GetChild(0)->gameObject()->GetComponent<AudioSource>() : nullptr;
  if (AudioSource* music = audioSounceBGM.Get()) {
    music->Loop(true);
    // A player who switched the music off does not hear it start again at the next launch.
    if (!MusicOn()) music->playOnAwake = false;
  } else {
    Log::Warning("SoundManager: the first child carries no audio source; there is no music");
  }
}

std::shared_ptr<AudioClip> SoundManager::GetAudioClip(const std::string& name) {
  // A cached null counts as found, so a missing clip costs one resource look-up and not one per
  // request.
  if (auto it = audioDict.find(name); it != audioDict.end()) return it->second;
  ++clipLookups_;
  std::shared_ptr<AudioClip> clip = Resources::Load<AudioClip>("Audio/" + name);
  audioDict.emplace(name, clip);
  return clip;
}

void SoundManager::PlayAudio(const std::string& name, Vector3 position) {
  if (!soundOn) return;
  if (std::shared_ptr<AudioClip> clip = GetAudioClip(name)) AudioSource::PlayClipAtPoint(clip, position);
}

void SoundManager::PlaySound(const std::shared_ptr<AudioClip>& clip) {
  if (soundOn && clip) AudioSource::PlayClipAtPoint(clip, Vector3());
}

void SoundManager::PlayClickSound() { PlaySound(clickSound); }
void SoundManager::PlayLevelCompleteSound() { PlaySound(levelCompleteSound); }
void SoundManager::PlayWindRoofSound() { PlaySound(windRoofSound); }

void SoundManager::PlayBGM() {
  if (AudioSource* music = audioSounceBGM.Get()) music->Volume(1);
}

// Muting through the volume keeps the play position, so PlayBGM carries on mid-track instead of
// restarting.
void SoundManager::PauseBGM() {
  if (AudioSource* music = audioSounceBGM.Get()) music->Volume(0);
}

void SoundManager::Stop() {
  AudioSource* source = audioSource.Get();
  // A source that is not playing keeps its clip and loop setting; the reset below applies only to
  // one that was stopped here.
  if (!source || !source->IsPlaying()) return;
  source->Stop();
  source->clip = nullptr;
  source->Loop(false);
}

void SoundManager::Pause() {
  if (AudioSource* source = audioSource.Get()) source->Volume(0);
}

bool SoundManager::SoundOn() const { return PlayerPrefs::GetInt(kSoundOnKey, 1) == 1; }

// Updates the field that gates each play as well as the stored value; changing the preference
// alone would have no effect until the next Awake. Switching on also restores the volume that
// Pause set to 0.
void SoundManager::SoundOn(bool value) {
  soundOn = value;
  PlayerPrefs::SetInt(kSoundOnKey, value ? 1 : 0);
  if (value) {
    if (AudioSource* source = audioSource.Get()) source->Volume(1);
  } else {
    Stop();
  }
}

bool SoundManager::MusicOn() const { return PlayerPrefs::GetInt(kMusicOnKey, 1) == 1; }

void SoundManager::MusicOn(bool value) {
  // Stored before the source is checked, so the choice is kept even when there is no music source.
  // The volume is not touched here: music muted by PauseBGM needs PlayBGM to be heard again.
  PlayerPrefs::SetInt(kMusicOnKey, value ? 1 : 0);
  AudioSource* music = audioSounceBGM.Get();
  if (!music) return;
  if (value) {
    music->Loop(true);
    music->Play();
  } else {
    music->Stop();
  }
}

void SoundManager::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("clickSound", clickSound);
  v.Field("levelCompleteSound", levelCompleteSound);
  v.Field("windRoofSound", windRoofSound);
}

void SoundManager::Register() {
  TypeRegistry::Register<SoundManager, Component>("SoundManager")
      .Method("PlayClickSound", &SoundManager::PlayClickSound)
      .Method("PlayLevelCompleteSound", &SoundManager::PlayLevelCompleteSound)
      .Method("PlayWindRoofSound", &SoundManager::PlayWindRoofSound)
      .Method("PlayBGM", &SoundManager::PlayBGM)
      .Method("PauseBGM", &SoundManager::PauseBGM);
}
