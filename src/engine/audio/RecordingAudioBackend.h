#pragma once
// The silent backend: nothing is heard; every play, stop, volume change and pause is recorded
// in order, and voices "play" for their clip's length of real time (looping ones until
// stopped), so that game code asking whether a sound is playing gets honest answers.

#include "engine/audio/AudioBackend.h"

#include <map>
#include <string>
#include <vector>

namespace spire {

enum class AudioEventKind { Play, Stop, Volume, Pause, Resume };

struct AudioEvent {
  AudioEventKind kind = AudioEventKind::Play;
  VoiceId voice = 0;
  std::string clip;    // the clip's resource path, or its name when it has none
  std::string source;  // the playing object's name
  float volume = 1;
  bool loop = false;
  bool music = false;
  Vector3 position;
  double time = 0;  // real seconds since the backend started
};

class RecordingAudioBackend final : public AudioBackend {
 public:
  const char* Name() const override { return "silent"; }
  VoiceId Play(const PlayRequest& request) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetPaused(VoiceId voice, bool paused) override;
  void SetMusicPaused(bool paused) override;
  void Update(float realSeconds) override;

  const std::vector<AudioEvent>& Events() const { return events_; }
  void Clear() { events_.clear(); }
  // Events of one kind, optionally for one clip (path or name).
  std::vector<AudioEvent> EventsOf(AudioEventKind kind, const std::string& clip = "") const;
  int PlayCount(const std::string& clip) const;  // plays of that clip since the last Clear
  int PlayingCount() const;                      // voices playing now
  float VolumeOf(VoiceId voice) const;           // current volume, 0 for unknown voices

 private:
  struct Voice {
    std::string clip;
    float remaining = 0, volume = 1;
    bool loop = false, music = false, paused = false;
  };
  void Record(AudioEventKind kind, VoiceId id, const Voice* v, const std::string& source = {});

  std::map<VoiceId, Voice> voices_;
  std::vector<AudioEvent> events_;
  VoiceId next_ = 1;
  double time_ = 0;
  bool musicPaused_ = false;
};

}  // namespace spire
