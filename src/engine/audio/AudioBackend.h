#pragma once
// Where sounds go: the audio device (SDL_mixer) or, headless and in tests, a silent backend
// that records what was played. Voices are handles to playing sounds; a finished or stopped
// voice reads as not playing, and its handle is never reused.

#include "engine/core/Vector.h"

#include <cstdint>
#include <memory>

namespace spire {

class AudioClip;

using VoiceId = std::uint32_t;  // 0: none

struct PlayRequest {
  std::shared_ptr<AudioClip> clip;
  float volume = 1;  // 0..1
  bool loop = false;
  bool music = false;       // paused with the music (focus loss)
  Vector3 position;         // where a one-shot plays (recorded; sounds are not placed in space)
  const char* source = "";  // name of the object that plays it, for the record
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* Name() const = 0;
  virtual VoiceId Play(const PlayRequest& request) = 0;  // 0 when nothing could play
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  // Pauses or resumes every music voice (the window lost or regained focus).
  virtual void SetMusicPaused(bool paused) = 0;
  virtual void Update(float realSeconds) = 0;  // once a frame
};

}  // namespace spire
