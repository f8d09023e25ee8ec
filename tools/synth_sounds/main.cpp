// synth_sounds OUT_DIR RECIPE...: renders each recipe (.sfx effect or .music loop) into
// OUT_DIR/<name>.wav, 44.1 kHz 16-bit mono, normalised to the recipe's integrated loudness and
// held below the peak ceiling by a limiter. Prints one line per clip; exits 1 on the first bad recipe.

#include "Loudness.h"
#include "Recipe.h"
#include "Wav.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {
constexpr float kPeakCeiling = 0.891f;  // -1 dBFS: room for the decoder and the mixer
}

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: synth_sounds OUT_DIR RECIPE...\n");
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path outDir = argv[1];
  std::error_code ec;
  fs::create_directories(outDir, ec);
  long totalBytes = 0;
  for (int i = 2; i < argc; ++i) {
    const fs::path recipe = argv[i];
    synth::Clip clip;
    clip.name = recipe.stem().string();
    std::string error;
    const bool music = recipe.extension() == ".music";
    if (!(music ? synth::RenderMusic(recipe.string(), clip, error)
                : synth::RenderEffect(recipe.string(), clip, error))) {
      std::fprintf(stderr, "synth_sounds: %s\n", error.c_str());
      return 1;
    }
    const double measured = synth::IntegratedLoudness(clip.samples, synth::kSampleRate);
    if (measured < -150) {
      std::fprintf(stderr, "synth_sounds: %s is silent\n", recipe.string().c_str());
      return 1;
    }
    synth::Normalise(clip.samples, synth::kSampleRate, clip.targetLufs, kPeakCeiling, clip.loop);
    const fs::path out = outDir / (clip.name + ".wav");
    if (!synth::WriteWav(out.string(), clip.samples, 1, synth::kSampleRate)) {
      std::fprintf(stderr, "synth_sounds: cannot write %s\n", out.string().c_str());
      return 1;
    }
    totalBytes += static_cast<long>(fs::file_size(out, ec));
    std::printf("%-14s %6.2f s  %6.1f LUFS (target %.1f)  peak %5.1f dBFS%s\n", clip.name.c_str(),
                clip.samples.size() / double(synth::kSampleRate),
                synth::IntegratedLoudness(clip.samples, synth::kSampleRate), clip.targetLufs,
                20 * std::log10(synth::Peak(clip.samples)), clip.loop ? "  loop" : "");
  }
  std::printf("synth_sounds: %d clips, %.1f MB\n", argc - 2, totalBytes / 1048576.0);
  return 0;
}
