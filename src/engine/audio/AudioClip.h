#pragma once
// A sound loaded by path ("Audio/Win" finds Audio/Win.wav or Audio/Win.ogg). The file's bytes
// stay in memory; the audio device decodes them on first play. The length is read from the
// file so that the silent backend can tell when a sound would have ended.

#include "engine/core/Resources.h"

#include <memory>
#include <string>

namespace spire {

class AudioClip : public Resource {
 public:
  AudioClip() = default;
  ~AudioClip() override;
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // WAV or OGG bytes; none (logged) when they are neither or are broken.
  static std::shared_ptr<AudioClip> FromBytes(std::string bytes, const std::string& name);
  // A clip of silence with a given length, for tests.
  static std::shared_ptr<AudioClip> CreateSilent(const std::string& name, float seconds);
  static void RegisterLoader();

  const std::string& Name() const { return name_; }
  float Length() const { return length_; }  // seconds
  int Channels() const { return channels_; }
  int Frequency() const { return frequency_; }  // samples per second
  const std::string& Bytes() const { return bytes_; }

  // Device side, managed by the mixer backend (a decoded chunk, or null).
  void* deviceChunk = nullptr;
  void (*releaseChunk)(void*) = nullptr;

 private:
  std::string name_, bytes_;
  float length_ = 0;
  int channels_ = 0, frequency_ = 0;
};

}  // namespace spire
