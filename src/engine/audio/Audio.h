#pragma once
// The process-wide sound output. Headless runs and tests use the recording silent backend;
// windowed runs open the device (falling back to silence when there is none).

#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"

#include <memory>

namespace spire {

namespace Audio {

AudioBackend& Backend();  // the silent recorder until a device is opened
// Puts a fresh recorder in place (tests) and returns it.
RecordingAudioBackend& UseRecorder();
// The recorder in use, or null when sounds go to the device.
RecordingAudioBackend* Recorder();
// Opens the audio device once per process; false (and silence) when there is none.
bool OpenDevice();
// Off: OpenDevice keeps the silent recorder (screenshots and benchmarks draw but stay quiet).
void SetDeviceAllowed(bool allowed);
void CloseDevice();
// Pauses every music voice, e.g. while the window is in the background.
void SetMusicPaused(bool paused);
bool MusicPaused();

}  // namespace Audio

}  // namespace spire
