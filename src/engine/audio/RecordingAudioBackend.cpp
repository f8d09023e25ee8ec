/*
 * Simulates voices without sound: voices_ holds the ones still alive, and events_ keeps a log of
 * what happened to them. Play adds to both, the calls that change a voice look its id up and log
 * only real changes, and Update moves the clock and removes voices that ran out. Unknown or
 * finished ids are ignored, and event times advance only with Update.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Mathf.h"

namespace spire {

void RecordingAudioBackend::Record(AudioEventKind kind, VoiceId id, const Voice* v,
                                   const std::string& source) {
  AudioEvent e;
  e.kind = kind;
  e.voice = id;
  e.source = source;
  e.time = time_;
  if (v) {
    e.clip = v->clip;
    e.volume = v->volume;
    e.loop = v->loop;
    e.music = v->music;
  }
  events_.push_back(std::move(e));
}

VoiceId RecordingAudioBackend::Play(const PlayRequest& r) {
  if (!r.clip) return 0;
  Voice v;
  v.clip = r.clip->ResourcePath().empty() ? r.clip->Name() : r.clip->ResourcePath();
  v.remaining = r.clip->Length();
  v.volume = Mathf::Clamp01(r.volume);
  v.loop = r.loop;
  v.music = r.music;
  // Music started during a music pause waits with its full length left.
  v.paused = r.music && musicPaused_;
  VoiceId id = next_++;
  Record(AudioEventKind::Play, id, &v, r.source ? r.source : "");
  // Must follow Record directly, since it completes the event just appended.
  events_.back().position = r.position;
  voices_[id] = v;
  return id;
}

void RecordingAudioBackend::Stop(VoiceId id) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  // Logged before the erase, because the event copies its fields from the voice.
  Record(AudioEventKind::Stop, id, &it->second);
  voices_.erase(it);
}

void RecordingAudioBackend::SetVolume(VoiceId id, float volume) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  float v = Mathf::Clamp01(volume);
  // Compared after clamping: asking for 1.5 on a voice at 1 logs nothing.
  if (v == it->second.volume) return;
  it->second.volume = v;
  Record(AudioEventKind::Volume, id, &it->second);
}

bool RecordingAudioBackend::IsPlaying(VoiceId id) const {
  auto it = voices_.find(id);
  return it != voices_.end() && !it->second.paused;
}

void RecordingAudioBackend::SetPaused(VoiceId id, bool paused) {
  auto it = voices_.find(id);
  if (it == voices_.end() || it->second.paused == paused) return;
  it->second.paused = paused;
  Record(paused ? AudioEventKind::Pause : AudioEventKind::Resume, id, &it->second);
}

void RecordingAudioBackend::SetMusicPaused(bool paused) {
  musicPaused_ = paused;
  // SetPaused skips voices already in the wanted state, so they log no second event.
  for (auto& [id, v] : voices_)
    if (v.music) SetPaused(id, paused);
}

void RecordingAudioBackend::Update(float dt) {
  time_ += dt;
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    // A 1 second clip updated in steps of 0.25 ends on the fourth call; paused and looping voices
    // use up no time.
    if (!v.loop && !v.paused) v.remaining -= dt;
    // A finished voice just ends (as on the device); only explicit stops are recorded.
    if (!v.loop && v.remaining <= 0)
      it = voices_.erase(it);
    else
      ++it;
  }
}

std::vector<AudioEvent> RecordingAudioBackend::EventsOf(AudioEventKind kind, const std::string& clip) const {
  std::vector<AudioEvent> out;
  for (const auto& e : events_)
    if (e.kind == kind && (clip.empty() || e.clip == clip)) out.push_back(e);
  return out;
}

int RecordingAudioBackend::PlayCount(const std::string& clip) const {
  return static_cast<int>(EventsOf(AudioEventKind::Play, clip).size());
}

int RecordingAudioBackend::PlayingCount() const {
  int n = 0;
  for (const auto& [id, v] : voices_) n += v.paused ? 0 : 1;
  return n;
}

float RecordingAudioBackend::VolumeOf(VoiceId id) const {
  auto it = voices_.find(id);
  return it == voices_.end() ? 0.0f : it->second.volume;
}

}  // namespace spire
