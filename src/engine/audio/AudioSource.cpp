/*
 * Turns component calls into PlayRequests for the current Audio::Backend() and remembers the voice
 * ids that come back. voice_ holds the main clip's id, 0 meaning none, and oneShots_ holds the ids
 * from PlayOneShot, so that later volume changes and stops can reach them. Sounds from
 * PlayClipAtPoint are not remembered, so no source can stop them.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace spire {

AudioSource::~AudioSource() {
  // Play does not check that the source is enabled, so a main voice may have started after
  // OnDisable ran.
  if (voice_) Audio::Backend().Stop(voice_);
}

void AudioSource::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("clip", clip);
  v.Field("volume", volume_);
  v.Field("loop", loop_);
  v.Field("playOnAwake", playOnAwake);
  v.Field("mute", mute);
  v.Field("music", music);
}

void AudioSource::OnEnable() {
  // Any Play sets played_, so enabling the source again does not restart the clip.
  if (playOnAwake && !played_ && clip) Play();
}

void AudioSource::OnDisable() {
  // A disabled source falls silent, as it would on the device.
  Stop();
}

void AudioSource::Volume(float v) {
  volume_ = Mathf::Clamp01(v);
  auto& b = Audio::Backend();
  if (voice_) b.SetVolume(voice_, EffectiveVolume());
  for (VoiceId id : oneShots_) b.SetVolume(id, EffectiveVolume());
}

void AudioSource::Loop(bool on) { loop_ = on; }

void AudioSource::Play() {
  auto& b = Audio::Backend();
  if (voice_) b.Stop(voice_);
  // Reset before the clip check: Play without a clip still ends the old voice and counts as
  // played.
  voice_ = 0;
  paused_ = false;
  played_ = true;
  if (!clip) return;
  PlayRequest r;
  r.clip = clip;
  r.volume = EffectiveVolume();
  r.loop = loop_;
  r.music = music;
  r.position = transform() ? transform()->Position() : Vector3();
  r.source = gameObject() ? Name().c_str() : "";
  voice_ = b.Play(r);
}

void AudioSource::Stop() {
  auto& b = Audio::Backend();
  if (voice_) b.Stop(voice_);
  voice_ = 0;
  paused_ = false;
  for (VoiceId id : oneShots_) b.Stop(id);
  oneShots_.clear();
}

void AudioSource::Pause() {
  if (!voice_ || paused_) return;
  Audio::Backend().SetPaused(voice_, true);
  paused_ = true;
}

void AudioSource::UnPause() {
  if (!voice_ || !paused_) return;
  Audio::Backend().SetPaused(voice_, false);
  paused_ = false;
}

// voice_ keeps its id after the clip runs out, so the backend has to be asked.
bool AudioSource::IsPlaying() const { return voice_ && Audio::Backend().IsPlaying(voice_); }

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot) return;
  auto& b = Audio::Backend();
  // Forgets one-shots the backend no longer reports as playing; otherwise the list would grow with
  // every shot.
  std::erase_if(oneShots_, [&b](VoiceId id) { return !b.IsPlaying(id); });
  PlayRequest r;
  r.clip = oneShot;
  // The two levels multiply: a source at 0.5 with a volumeScale of 0.5 gives 0.25.
  r.volume = EffectiveVolume() * Mathf::Clamp01(volumeScale);
  r.music = music;
  r.position = transform() ? transform()->Position() : Vector3();
  r.source = gameObject() ? Name().c_str() : "";
  if (VoiceId id = b.Play(r)) oneShots_.push_back(id);
}

void AudioSource::PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, Vector3 position, float volume) {
  if (!clip) return;
  PlayRequest r;
  r.clip = clip;
  r.volume = Mathf::Clamp01(volume);
  r.position = position;
  r.source = "One shot audio";
  Audio::Backend().Play(r);
}

}  // namespace spire
