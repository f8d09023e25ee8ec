/*
 * Writes samples as a 44-byte header followed by 16-bit PCM data, with each number split into
 * bytes by shifts so that the low byte comes first on any host.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace synth {

namespace {
void Put32(std::ofstream& f, std::uint32_t v) {
  char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
  f.write(b, 4);
}
void Put16(std::ofstream& f, std::uint16_t v) {
  char b[2] = {char(v), char(v >> 8)};
  f.write(b, 2);
}
}  // namespace

bool WriteWav(const std::string& path, const std::vector<float>& samples, int channels, int sampleRate) {
  std::ofstream f(path, std::ios::binary);
  if (!f) return false;
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  f.write("RIFF", 4);
  // The RIFF size leaves out the first 8 bytes of the file, hence 36 and not 44.
  Put32(f, 36 + dataBytes);
  f.write("WAVEfmt ", 8);
  Put32(f, 16);
  Put16(f, 1);
  Put16(f, static_cast<std::uint16_t>(channels));
  Put32(f, static_cast<std::uint32_t>(sampleRate));
  Put32(f, static_cast<std::uint32_t>(sampleRate * channels * 2));
  Put16(f, static_cast<std::uint16_t>(channels * 2));
  Put16(f, 16);
  f.write("data", 4);
  Put32(f, dataBytes);
  for (float s : samples) {
    // Clamping first prevents wrap-around in the 16-bit cast; 1.0 becomes 32767 and -1.0 becomes
    // -32767.
    long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    Put16(f, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
  }
  return static_cast<bool>(f);
}

}  // namespace synth
