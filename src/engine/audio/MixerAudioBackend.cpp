/*
 * Plays each voice on an SDL_mixer channel and keeps channels_ parallel to the mixer's own
 * channels, index for index. Open brings up SDL audio, the mixer and the channel table in that
 * order, and the destructor takes them down. Play decodes a clip if needed, takes a free channel
 * and hands out a new voice id; the other voice calls turn that id back into a channel through
 * ChannelOf. A slot keeps its id and clip after the sound ends, until Stop clears it or a later
 * Play reuses it.
 */
#include "engine/audio/MixerAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

namespace spire {
namespace {
constexpr int kChannels = 32;
// Every voice is mixed at half level: the music and a few effects at full level then add up
// without clipping (the clips themselves peak just below full scale).
constexpr int kMasterVolume = MIX_MAX_VOLUME / 2;

void FreeChunk(void* chunk) {
  // Chunks outlive the device only at process exit, when the mixer is already closed.
  if (SDL_WasInit(SDL_INIT_AUDIO)) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
}

// Maps 0..1 to SDL_mixer's 0..128 with rounding: 0.3 gives 38.4, so 38.
int ToMixVolume(float v) { return static_cast<int>(std::lround(Mathf::Clamp01(v) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning("audio: no audio device ({}); sounds are silent", SDL_GetError());
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Warning("audio: the audio device did not open ({}); sounds are silent", Mix_GetError());
    // Balances the successful init above, so a failed Open does not leave SDL audio running.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  Mix_MasterVolume(kMasterVolume);
  std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend());
  b->channels_.resize(kChannels);
  // A 4096-byte block adds 1024 frames. The callback holds a raw pointer to the backend, so the
  // destructor unhooks it before anything else.
  Mix_SetPostMix(
      [](void* self, Uint8*, int bytes) {
        // 16-bit stereo, as opened above.
        static_cast<MixerAudioBackend*>(self)->mixedFrames_ += static_cast<std::uint64_t>(bytes) / 4;
      },
      b.get());
  Log::Info("audio: playing through {}",
            SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "the device");
  return b;
}

MixerAudioBackend::~MixerAudioBackend() {
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  // Clips are let go while SDL audio is still up, because FreeChunk frees nothing after that.
  channels_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudioBackend::ChannelOf(VoiceId voice) const {
  if (voice == 0) return -1;
  for (int i = 0; i < static_cast<int>(channels_.size()); ++i)
    if (channels_[i].voice == voice) return i;
  return -1;
}

VoiceId MixerAudioBackend::Play(const PlayRequest& r) {
  if (!r.clip) return 0;
  AudioClip& clip = *r.clip;
  // Decoded once; later plays reuse the chunk stored in the clip. The 1 passed to Mix_LoadWAV_RW
  // makes it close rw, also on failure.
  if (!clip.deviceChunk) {
    SDL_RWops* rw = SDL_RWFromConstMem(clip.Bytes().data(), static_cast<int>(clip.Bytes().size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
      Log::Error("audio clip {}: the device cannot decode it ({})", clip.Name(), Mix_GetError());
      return 0;
    }
    clip.deviceChunk = chunk;
    clip.releaseChunk = &FreeChunk;
  }
  int ch = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(clip.deviceChunk), r.loop ? -1 : 0);
  if (ch < 0 || ch >= static_cast<int>(channels_.size())) {
    if (!warnedFull_) Log::Warning("audio: all {} channels busy; a sound was dropped", kChannels);
    warnedFull_ = true;
    return 0;
  }
  // A mixer channel keeps the volume of its last sound, so it is set on every play.
  Mix_Volume(ch, ToMixVolume(r.volume));
  Channel& c = channels_[ch];
  // next_ only grows, so the id of a voice whose channel was taken over is no longer found.
  c.voice = next_++;
  c.chunk = clip.deviceChunk;
  c.music = r.music;
  c.paused = false;
  c.clip = r.clip;
  // Music started during a music pause is held at once, until SetMusicPaused(false) resumes it.
  if (r.music && musicPaused_) {
    Mix_Pause(ch);
    c.paused = true;
  }
  Log::Debug("audio: {} starts at output frame {}",
             clip.ResourcePath().empty() ? clip.Name() : clip.ResourcePath(), mixedFrames_.load());
  return c.voice;
}

void MixerAudioBackend::Stop(VoiceId voice) {
  int ch = ChannelOf(voice);
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  channels_[ch] = Channel();
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
  int ch = ChannelOf(voice);
  if (ch >= 0) Mix_Volume(ch, ToMixVolume(volume));
}

bool MixerAudioBackend::IsPlaying(VoiceId voice) const {
  int ch = ChannelOf(voice);
  // Mix_Playing is also nonzero for a paused channel, so the flag is tested first.
  if (ch < 0 || channels_[ch].paused) return false;
  // A channel that finished may already carry another voice: the id check above covers that.
  return Mix_Playing(ch) != 0 && Mix_GetChunk(ch) == channels_[ch].chunk;
}

void MixerAudioBackend::SetPaused(VoiceId voice, bool paused) {
  int ch = ChannelOf(voice);
  if (ch < 0 || channels_[ch].paused == paused) return;
  if (paused)
    Mix_Pause(ch);
  else
    Mix_Resume(ch);
  channels_[ch].paused = paused;
}

void MixerAudioBackend::SetMusicPaused(bool paused) {
  musicPaused_ = paused;
  for (int i = 0; i < static_cast<int>(channels_.size()); ++i) {
    Channel& c = channels_[i];
    if (!c.voice || !c.music || c.paused == paused) continue;
    if (paused)
      Mix_Pause(i);
    else
      Mix_Resume(i);
    c.paused = paused;
  }
}

}  // namespace spire
