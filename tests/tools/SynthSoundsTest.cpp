// The sound tool: integrated loudness against known signals, the limiter's ceiling, recipe
// errors and the seamless wrap of the music loop.

#include "Loudness.h"
#include "Recipe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace synth;

namespace {

constexpr double kPi = 3.14159265358979323846;

std::vector<float> Sine(double hz, double amplitude, double seconds) {
  std::vector<float> out(static_cast<size_t>(seconds * kSampleRate));
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<float>(amplitude * std::sin(2 * kPi * hz * static_cast<double>(i) / kSampleRate));
  return out;
}

std::string WriteRecipe(const std::string& name, const std::string& text) {
  auto path = std::filesystem::temp_directory_path() / name;
  std::ofstream(path) << text;
  return path.string();
}

}  // namespace

TEST(Loudness, FullScaleSineAt997HzReadsMinusThreeLufs) {
  EXPECT_NEAR(IntegratedLoudness(Sine(997, 1, 5), kSampleRate), -3.01, 0.05);
  // 20 dB down reads 20 LU less; the K-weighting lifts a 4 kHz tone by about 3 dB more.
  EXPECT_NEAR(IntegratedLoudness(Sine(997, 0.1, 5), kSampleRate), -23.01, 0.05);
  EXPECT_NEAR(IntegratedLoudness(Sine(4000, 0.1, 5), kSampleRate) -
                  IntegratedLoudness(Sine(997, 0.1, 5), kSampleRate),
              3.2, 0.4);
}

TEST(Loudness, GatesIgnoreSilenceAndQuietStretches) {
  std::vector<float> tone = Sine(997, 0.1, 4);
  std::vector<float> withSilence = tone;
  withSilence.resize(tone.size() * 3, 0.0f);  // eight seconds of silence after it
  // Only the few blocks that straddle the tone's end count beside it.
  EXPECT_NEAR(IntegratedLoudness(withSilence, kSampleRate), IntegratedLoudness(tone, kSampleRate), 0.25);
  std::vector<float> withQuiet = tone;
  std::vector<float> quiet = Sine(997, 0.001, 8);  // 40 dB down: below the relative gate
  withQuiet.insert(withQuiet.end(), quiet.begin(), quiet.end());
  EXPECT_NEAR(IntegratedLoudness(withQuiet, kSampleRate), IntegratedLoudness(tone, kSampleRate), 0.25);
  EXPECT_LT(IntegratedLoudness(std::vector<float>(kSampleRate, 0.0f), kSampleRate), -150);
}

TEST(Loudness, NormaliseReachesTheTargetWithoutPassingTheCeiling) {
  struct Case {
    const char* what;
    std::vector<float> signal;
    double target, tolerance;
  };
  std::vector<float> clicks(kSampleRate * 3, 0.0f);  // sharp peaks over a quiet tone
  for (size_t i = 0; i < clicks.size(); ++i) clicks[i] = 0.01f * std::sin(static_cast<float>(i) * 0.1f);
  for (size_t i = 0; i < clicks.size(); i += 4410) clicks[i] = 0.5f;
  std::vector<Case> cases;
  cases.push_back({"quiet tone", Sine(440, 0.01, 3), -16, 0.1});
  cases.push_back({"loud tone", Sine(440, 0.9, 3), -20, 0.1});
  // Limited ten times a second, the clicks keep their tone down a little: close, not exact.
  cases.push_back({"clicks", clicks, -20, 1.0});
  for (Case& c : cases) {
    double reached = Normalise(c.signal, kSampleRate, c.target, 0.891f, false);
    EXPECT_NEAR(reached, c.target, c.tolerance) << c.what;
    EXPECT_NEAR(IntegratedLoudness(c.signal, kSampleRate), reached, 0.01) << c.what;
    EXPECT_LE(Peak(c.signal), 0.8911f) << c.what;
  }
}

TEST(Recipes, BadLinesNameTheFileLineAndWord) {
  Clip clip;
  std::string error;
  EXPECT_FALSE(
      RenderEffect(WriteRecipe("bad1.sfx", "loudness -18\nlayer wave=sine f=A4 zz=3\n"), clip, error));
  EXPECT_NE(error.find("bad1.sfx:2"), std::string::npos) << error;
  EXPECT_NE(error.find("zz"), std::string::npos) << error;
  EXPECT_FALSE(RenderEffect(WriteRecipe("bad2.sfx", "layer wave=organ\n"), clip, error));
  EXPECT_NE(error.find("organ"), std::string::npos) << error;
  EXPECT_FALSE(RenderEffect(WriteRecipe("bad3.sfx", "# only a comment\n"), clip, error));
  EXPECT_FALSE(RenderMusic(WriteRecipe("bad4.music",
                                       "tempo 120\nbars 2\nchords C Hm\ninstrument a\n"
                                       "pattern 1-2 a 0...\n"),
                           clip, error));
  EXPECT_NE(error.find("Hm"), std::string::npos) << error;
  EXPECT_FALSE(RenderEffect("/no/such/recipe.sfx", clip, error));
}

TEST(Recipes, SharpNotesAreNotCommentsAndLayersLandWhereTheySay) {
  Clip clip;
  std::string error;
  ASSERT_TRUE(RenderEffect(
      WriteRecipe("sharp.sfx", "layer wave=sine f=F#4 t=0.5 d=0.2 r=0.05  # a late note\n"), clip, error))
      << error;
  ASSERT_GT(clip.samples.size(), static_cast<size_t>(0.7 * kSampleRate));
  float early = 0, late = 0;
  for (size_t i = 0; i < clip.samples.size(); ++i)
    (i < static_cast<size_t>(0.5 * kSampleRate) ? early : late) += std::fabs(clip.samples[i]);
  EXPECT_EQ(early, 0);
  EXPECT_GT(late, 100);
}

TEST(Recipes, MusicTailsWrapOntoTheStartOfTheLoop) {
  Clip clip;
  std::string error;
  // One bar at 120 bpm (2 s); a note in its last beat rings for a second past the end.
  ASSERT_TRUE(RenderMusic(WriteRecipe("loop.music",
                                      "tempo 120\nbars 1\nchords C\n"
                                      "instrument bell wave=sine r=1\n"
                                      "melody 1 bell -:3 C5:1\n"),
                          clip, error))
      << error;
  EXPECT_TRUE(clip.loop);
  ASSERT_EQ(clip.samples.size(), static_cast<size_t>(2 * kSampleRate));
  double start = 0;
  for (size_t i = 0; i < 2000; ++i) start += std::fabs(clip.samples[i]);
  EXPECT_GT(start, 10) << "the ringing note carries on across the loop point";
  // Across the seam the wave goes on smoothly: the jump is like any step inside the clip.
  const float seam = std::fabs(clip.samples.front() - clip.samples.back());
  EXPECT_LT(seam, 0.1f);
}
