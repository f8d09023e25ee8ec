// Checks a recording of the game's audio output (SDL's "disk" driver: 16-bit stereo at
// 44.1 kHz) against the game's log of what it played ("audio: <clip> starts at output frame N"):
// the music is audible from the start, every jump and grab sound is in the output where the log
// says it started, and no sample clips. Prints the measured levels.
//
//   audio_capture_check RECORDING.raw GAME.log ASSETS_DIR

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr long kSearch = 4096;         // frames around the logged start searched for the clip
constexpr double kMusicFloorDb = -40;  // quietest the music may be in any of its first seconds

int failures = 0;
void Check(bool ok, const std::string& what) {
  std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
  if (!ok) ++failures;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::int16_t S16(const std::string& b, std::size_t at) {
  return static_cast<std::int16_t>(static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1])
                                                                          << 8);
}

// The samples of a 16-bit mono WAV file, -1..1; empty when it is not one.
std::vector<float> ReadWav(const std::string& path) {
  std::string b = ReadAll(path);
  std::vector<float> out;
  if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0) return out;
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    std::uint32_t size = static_cast<std::uint8_t>(b[at + 4]) | static_cast<std::uint8_t>(b[at + 5]) << 8 |
                         static_cast<std::uint8_t>(b[at + 6]) << 16 |
                         static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 7])) << 24;
    if (b.compare(at, 4, "data") == 0) {
      for (std::size_t i = at + 8; i + 1 < at + 8 + size && i + 1 < b.size(); i += 2)
        out.push_back(S16(b, i) / 32768.0f);
      return out;
    }
    at += 8 + size + (size & 1);
  }
  return out;
}

double Db(double rms) { return rms > 0 ? 20 * std::log10(rms) : -200; }

double Rms(const std::vector<float>& x, long from, long to) {
  from = std::max(0L, from);
  to = std::min(static_cast<long>(x.size()), to);
  double sum = 0;
  for (long i = from; i < to; ++i) sum += static_cast<double>(x[i]) * x[i];
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: audio_capture_check RECORDING.raw GAME.log ASSETS_DIR\n");
    return 2;
  }
  const std::string raw = ReadAll(argv[1]);
  std::vector<float> mono(raw.size() / 4);  // the two channels averaged (the clips are mono)
  long clipped = 0;
  float peak = 0;
  for (std::size_t f = 0; f < mono.size(); ++f) {
    std::int16_t l = S16(raw, f * 4), r = S16(raw, f * 4 + 2);
    clipped += (l >= 32767 || l <= -32768) + (r >= 32767 || r <= -32768);
    peak = std::max({peak, std::fabs(l / 32768.0f), std::fabs(r / 32768.0f)});
    mono[f] = (l + r) / 65536.0f;
  }
  std::printf("recording: %.2f s, peak %.1f dBFS, %ld clipped samples\n", mono.size() / double(kRate),
              Db(peak), clipped);
  Check(mono.size() > 5 * kRate, "at least five seconds were recorded");
  Check(clipped == 0, "no sample clips");

  std::ifstream log(argv[2]);
  const std::regex line(R"(audio: (Audio/\w+) starts at output frame (\d+))");
  std::vector<std::pair<std::string, long>> plays;
  for (std::string s; std::getline(log, s);) {
    std::smatch m;
    if (std::regex_search(s, m, line)) plays.emplace_back(m[1], std::stol(m[2]));
  }
  long musicStart = -1;
  for (auto& [clip, frame] : plays)
    if (clip == "Audio/BGM" && musicStart < 0) musicStart = frame;
  Check(musicStart >= 0 && musicStart < kRate, "the music starts within the first second");
  if (musicStart >= 0) {
    std::string levels;
    double quietest = 0;
    for (int s = 0; s < 5; ++s) {
      double db = Db(Rms(mono, musicStart + s * kRate, musicStart + (s + 1) * kRate));
      quietest = std::min(quietest, db);
      char buf[32];
      std::snprintf(buf, sizeof buf, "%s%.1f", s ? ", " : "", db);
      levels += buf;
    }
    std::printf("music level in its first five seconds (dBFS RMS): %s\n", levels.c_str());
    Check(quietest > kMusicFloorDb, "the music is audible in each of its first five seconds");
  }

  // Each jump and grab: the clip's own waveform must be in the output near its logged start.
  // Its share at the best lag (the projection of the output onto the clip) is about the
  // mixer's level for it; the music around it, not correlated with the clip, adds little.
  std::map<std::string, std::vector<float>> clips;
  int found = 0, looked = 0;
  for (auto& [clip, frame] : plays) {
    if (clip != "Audio/Jump" && clip != "Audio/Climb") continue;
    auto& c = clips[clip];
    if (c.empty()) c = ReadWav(std::string(argv[3]) + "/" + clip + ".wav");
    if (c.empty() || frame + static_cast<long>(c.size()) + kSearch > static_cast<long>(mono.size())) continue;
    double energy = 0;
    for (float v : c) energy += static_cast<double>(v) * v;
    double best = 0;
    long bestLag = 0;
    for (long lag = -kSearch; lag <= kSearch; lag += 1) {
      long at = frame + lag;
      if (at < 0) continue;
      double dot = 0;
      for (std::size_t i = 0; i < c.size(); i += 2) dot += static_cast<double>(mono[at + i]) * c[i];
      dot *= 2 / energy;
      if (dot > best) best = dot, bestLag = lag;
    }
    double before = Db(Rms(mono, frame - kRate / 4, frame)),
           after = Db(Rms(mono, frame + bestLag, frame + bestLag + static_cast<long>(c.size())));
    std::printf(
        "%-12s logged at %6.3f s: found %+5.1f ms from there at level %.2f; %.1f dBFS before, %.1f dBFS "
        "while it sounds\n",
        clip.c_str(), frame / double(kRate), bestLag * 1000.0 / kRate, best, before, after);
    ++looked;
    found += best > 0.3 && best < 0.8;
  }
  Check(looked >= 3, "the run played at least three jump or grab sounds");
  Check(found == looked,
        "every jump and grab sound is in the output at its moment, at the mixer's half level");
  std::printf("%s\n", failures ? "some checks failed" : "all checks passed");
  return failures ? 1 : 0;
}
