#pragma once
// 16-bit PCM WAV files.

#include <string>
#include <vector>

namespace synth {

// Writes mono (channels 1) or interleaved stereo samples, clamped to -1..1; false on an I/O error.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int channels, int sampleRate);

}  // namespace synth
