#pragma once
// Small signal-processing pieces for the sound tool: oscillators, noise, biquad filters,
// envelopes and note names. Everything works on mono float samples at one sample rate.

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

constexpr int kSampleRate = 44100;

enum class Wave { Sine, Triangle, Square, Saw, Noise, PinkNoise };
bool ParseWave(const std::string& name, Wave& out);

// Deterministic noise (the build makes the same bytes every time).
class Noise {
 public:
  explicit Noise(std::uint32_t seed = 1) : state_(seed ? seed : 1) {}
  float White();  // -1..1
  float Pink();   // -1..1 roughly, -3 dB per octave
 private:
  std::uint32_t state_;
  float b0_ = 0, b1_ = 0, b2_ = 0;
};

// One oscillator sample at `phase` (cycles, any value); band-limiting is left to the filters.
float Oscillate(Wave wave, double phase);

// A biquad filter (RBJ cookbook forms), transposed direct form II.
class Biquad {
 public:
  enum class Kind { LowPass, HighPass, BandPass, HighShelf };
  void Set(Kind kind, double frequency, double q, double gainDb = 0, double sampleRate = kSampleRate);
  void SetCoefficients(double b0, double b1, double b2, double a1, double a2);
  float Process(float x);
  void Reset() { z1_ = z2_ = 0; }

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double z1_ = 0, z2_ = 0;
};

// Attack (linear), hold until `hold` seconds, then an exponential release that falls by 60 dB
// over `release` seconds. Times in seconds from the note's start.
float Envelope(double t, double attack, double hold, double release);

// "A4" = 440 Hz, "C#5", "Eb3"; false when it is not a note name.
bool NoteFrequency(const std::string& name, double& hz);
double MidiToHz(double midi);

// Adds `src` into `dst` at sample offset `at`; samples past the end wrap to the start when
// `wrap` (a seamless loop), else they are dropped.
void MixInto(std::vector<float>& dst, const std::vector<float>& src, long at, bool wrap);

}  // namespace synth
