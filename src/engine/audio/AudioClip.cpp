/*
 * Builds clips from WAV or OGG bytes, from generated silence, or from files through the resource
 * loader. FromBytes tries the WAV reader, then the OGG reader, only to learn channels, frequency
 * and length; the encoded bytes are kept as they are. CreateSilent writes its own WAV in memory
 * and sets those values directly. The loader reads a file whole and hands it to FromBytes with a
 * name taken from the path.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <stb_vorbis.h>
#pragma GCC diagnostic pop

namespace spire {
namespace {

// Assembles the value byte by byte, independent of the host's byte order. The unsigned char casts
// stop bytes of 0x80 and above from being sign-extended. The caller must make sure that four bytes
// exist at `at`.
std::uint32_t Le32(const std::string& b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint16_t Le16(const std::string& b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1])
                                                                            << 8);
}

// Reads the format and data chunks of a RIFF WAVE file.
bool ReadWav(const std::string& b, int& channels, int& frequency, float& length) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return false;
  std::size_t at = 12;
  int bytesPerSecond = 0;
  std::uint32_t dataBytes = 0;
  bool haveFormat = false, haveData = false;
  // Walks the chunks in file order, each an id of four bytes, a size of four bytes and a body.
  // Unknown ids are stepped over, so extra chunks before or between the two needed ones do no
  // harm.
  while (at + 8 <= b.size()) {
    std::string id = b.substr(at, 4);
    std::uint32_t size = Le32(b, at + 4);
    std::size_t body = at + 8;
    if (id == "fmt " && size >= 16 && body + 16 <= b.size()) {
      channels = Le16(b, body + 2);
      frequency = static_cast<int>(Le32(b, body + 4));
      bytesPerSecond = static_cast<int>(Le32(b, body + 8));
      haveFormat = true;
    } else if (id == "data") {
      // A truncated file may declare more data than it holds; counting only the bytes present
      // keeps the length honest.
      dataBytes = static_cast<std::uint32_t>(std::min<std::size_t>(size, b.size() - body));
      haveData = true;
    }
    // RIFF pads chunks of odd size with one byte that the size leaves out: a body of 5 bytes moves
    // on by 6.
    at = body + size + (size & 1);
  }
  if (!haveFormat || !haveData || bytesPerSecond <= 0 || channels <= 0) return false;
  // For example, 88200 data bytes at 44100 bytes per second last 2 seconds.
  length = static_cast<float>(dataBytes) / static_cast<float>(bytesPerSecond);
  return true;
}

bool ReadOgg(const std::string& b, int& channels, int& frequency, float& length) {
  int error = 0;
  // Opens the stream over the caller's bytes, so `b` has to outlive the decoder, which is closed
  // before returning.
  stb_vorbis* v = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(b.data()),
                                         static_cast<int>(b.size()), &error, nullptr);
  if (!v) return false;
  stb_vorbis_info info = stb_vorbis_get_info(v);
  channels = info.channels;
  frequency = static_cast<int>(info.sample_rate);
  length = stb_vorbis_stream_length_in_seconds(v);
  stb_vorbis_close(v);
  return channels > 0;
}

}  // namespace

AudioClip::~AudioClip() {
  // The chunk is freed through the function stored beside it, so this class needs no knowledge of
  // the mixer; both must be set for a release.
  if (deviceChunk && releaseChunk) releaseChunk(deviceChunk);
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string bytes, const std::string& name) {
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = name;
  // ReadWav may have set some of the fields before failing; ReadOgg overwrites all three when it
  // succeeds.
  bool ok = ReadWav(bytes, clip->channels_, clip->frequency_, clip->length_) ||
            ReadOgg(bytes, clip->channels_, clip->frequency_, clip->length_);
  if (!ok) {
    Log::Error("audio clip {}: not a WAV or OGG sound", name);
    return nullptr;
  }
  // Moved only now, since both readers needed the bytes.
  clip->bytes_ = std::move(bytes);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::CreateSilent(const std::string& name, float seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = name;
  clip->length_ = std::max(0.0f, seconds);
  clip->channels_ = 1;
  clip->frequency_ = 22050;
  // A real WAV of silence, so that a device can play it too.
  auto samples = static_cast<std::uint32_t>(clip->length_ * static_cast<float>(clip->frequency_));
  // Two bytes per sample, mono: 0.5 s gives 11025 samples and 22050 bytes.
  std::uint32_t dataBytes = samples * 2;
  // The four dots hold the place of the RIFF size, which is known only once everything has been
  // appended.
  std::string w = "RIFF....WAVEfmt ";
  auto put32 = [&w](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) w.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto put16 = [&w](std::uint16_t v) {
    for (int i = 0; i < 2; ++i) w.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  // The format body: its size of 16, PCM, one channel, 22050 samples per second, 44100 bytes per
  // second, 2 bytes per frame and 16 bits per sample. These depend on one another, so a new rate
  // or sample width must be changed in all of them and in frequency_ and dataBytes.
  put32(16);
  put16(1);
  put16(1);
  put32(22050);
  put32(44100);
  put16(2);
  put16(16);
  w += "data";
  put32(dataBytes);
  w.append(dataBytes, '\0');
  // The RIFF size leaves out the first 8 bytes, the tag and the size itself. With the 44-byte
  // header, 22050 data bytes give 22086.
  std::uint32_t riff = static_cast<std::uint32_t>(w.size() - 8);
  for (int i = 0; i < 4; ++i) w[4 + i] = static_cast<char>((riff >> (8 * i)) & 0xFF);
  clip->bytes_ = std::move(w);
  return clip;
}

void AudioClip::RegisterLoader() {
  Resources::RegisterLoader<AudioClip>({".wav", ".ogg"},
                                       [](const std::string& full) -> std::shared_ptr<Resource> {
                                         std::ifstream in(full, std::ios::binary);
                                         if (!in) return nullptr;
                                         std::ostringstream ss;
                                         ss << in.rdbuf();
                                         std::string name = full;
                                         if (auto slash = name.find_last_of('/'); slash != std::string::npos)
                                           name = name.substr(slash + 1);
                                         // Only the last extension goes, after the directory:
                                         // "Audio/Big.Win.wav" becomes "Big.Win".
                                         if (auto dot = name.rfind('.'); dot != std::string::npos)
                                           name = name.substr(0, dot);
                                         return FromBytes(ss.str(), name);
                                       });
}

}  // namespace spire
