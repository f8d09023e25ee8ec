/*
 * Owns the single sound backend of the process and swaps it between a silent recorder and the
 * device. Backend creates a recorder on first use, OpenDevice replaces it, and CloseDevice goes
 * back to a new one. The music pause is stored apart from the backend so that it survives each
 * swap.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/MixerAudioBackend.h"

namespace spire::Audio {
namespace {
struct State {
  std::unique_ptr<AudioBackend> backend;
  // Points into `backend` while that is a recorder and is null otherwise, which is how the code
  // tells the two apart.
  RecordingAudioBackend* recorder = nullptr;
  bool musicPaused = false;
  bool deviceTried = false;
  bool deviceAllowed = true;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

AudioBackend& Backend() {
  auto& s = S();
  if (!s.backend) UseRecorder();
  return *s.backend;
}

RecordingAudioBackend& UseRecorder() {
  auto& s = S();
  auto rec = std::make_unique<RecordingAudioBackend>();
  // Replacing the backend destroys the previous one, so recorder pointers obtained earlier become
  // invalid.
  s.recorder = rec.get();
  s.backend = std::move(rec);
  if (s.musicPaused) s.backend->SetMusicPaused(true);
  return *s.recorder;
}

RecordingAudioBackend* Recorder() {
  Backend();
  return S().recorder;
}

bool OpenDevice() {
  auto& s = S();
  if (s.backend && !s.recorder) return true;
  if (s.deviceTried || !s.deviceAllowed) return false;
  s.deviceTried = true;
  auto device = MixerAudioBackend::Open();
  if (!device) return false;
  s.backend = std::move(device);
  s.recorder = nullptr;
  if (s.musicPaused) s.backend->SetMusicPaused(true);
  return true;
}

void SetDeviceAllowed(bool allowed) { S().deviceAllowed = allowed; }

void CloseDevice() {
  auto& s = S();
  if (s.recorder) return;
  s.backend.reset();
  // Lets a later OpenDevice try again; otherwise one attempt is all it makes.
  s.deviceTried = false;
  UseRecorder();
}

void SetMusicPaused(bool paused) {
  S().musicPaused = paused;
  Backend().SetMusicPaused(paused);
}

bool MusicPaused() { return S().musicPaused; }

}  // namespace spire::Audio
