#pragma once
// Sounds on the audio device through SDL_mixer: each voice plays on one of 32 mixing
// channels; clips are decoded on first play and kept with the clip. The frames mixed so far are
// counted, and every play is logged (debug) with that count, so that a recording of the output
// (SDL's "disk" driver) can be lined up with what the game played.

#include "engine/audio/AudioBackend.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace spire {

class MixerAudioBackend final : public AudioBackend {
 public:
  // Opens the device; null (logged) when there is none.
  static std::unique_ptr<MixerAudioBackend> Open();
  ~MixerAudioBackend() override;

  const char* Name() const override { return "SDL_mixer"; }
  VoiceId Play(const PlayRequest& request) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetPaused(VoiceId voice, bool paused) override;
  void SetMusicPaused(bool paused) override;
  void Update(float) override {}
  // Output frames (one sample per channel) mixed since the device opened.
  std::uint64_t MixedFrames() const { return mixedFrames_.load(); }

 private:
  MixerAudioBackend() = default;
  struct Channel {
    VoiceId voice = 0;
    void* chunk = nullptr;
    bool music = false, paused = false;
    std::shared_ptr<AudioClip> clip;  // kept alive while it may play
  };
  int ChannelOf(VoiceId voice) const;

  std::vector<Channel> channels_;
  VoiceId next_ = 1;
  bool musicPaused_ = false;
  bool warnedFull_ = false;
  std::atomic<std::uint64_t> mixedFrames_{0};  // written on the mixer's thread
};

}  // namespace spire
