/*
 * Produces and shapes sound one sample at a time, turns names into waves and pitches, and adds
 * rendered voices into longer buffers. Oscillate and Envelope depend only on the phase or time
 * passed in, while Noise and Biquad carry state from one sample to the next and must be fed in
 * order. A Biquad passes sound through unchanged until its coefficients are set.
 */
#include "Dsp.h"

#include <cctype>
#include <cmath>

namespace synth {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

bool ParseWave(const std::string& name, Wave& out) {
  if (name == "sine")
    out = Wave::Sine;
  else if (name == "tri")
    out = Wave::Triangle;
  else if (name == "square")
    out = Wave::Square;
  else if (name == "saw")
    out = Wave::Saw;
  else if (name == "noise")
    out = Wave::Noise;
  else if (name == "pink")
    out = Wave::PinkNoise;
  else
    return false;
  return true;
}

// The state must not be zero, because xorshift would then stay at zero; the constructor replaces a
// zero seed with 1.
float Noise::White() {
  // xorshift32
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ / 2147483647.5 - 1.0);
}

float Noise::Pink() {
  // Paul Kellet's economy filter over white noise.
  float w = White();
  b0_ = 0.99765f * b0_ + w * 0.0990460f;
  b1_ = 0.96300f * b1_ + w * 0.2965164f;
  b2_ = 0.57000f * b2_ + w * 1.0526913f;
  return (b0_ + b1_ + b2_ + w * 0.1848f) * 0.25f;
}

float Oscillate(Wave wave, double phase) {
  // Keeps only the fraction of a cycle, so negative phases work too: -0.25 becomes 0.75.
  double p = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine:
      return static_cast<float>(std::sin(2 * kPi * p));
    case Wave::Triangle:
      return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
    case Wave::Square:
      return p < 0.5 ? 1.0f : -1.0f;
    case Wave::Saw:
      return static_cast<float>(2 * p - 1);
    default:
      return 0;
  }
}

void Biquad::SetCoefficients(double b0, double b1, double b2, double a1, double a2) {
  b0_ = b0;
  b1_ = b1;
  b2_ = b2;
  a1_ = a1;
  a2_ = a2;
}

void Biquad::Set(Kind kind, double frequency, double q, double gainDb, double sampleRate) {
  // Keeps the cutoff between 10 Hz and 45 % of the sample rate (19845 Hz at 44100), below Nyquist.
  // The filter memory is left alone, so Set can be called again in mid-sound to sweep a filter.
  frequency = std::fmin(std::fmax(frequency, 10.0), sampleRate * 0.45);
  double w = 2 * kPi * frequency / sampleRate, cw = std::cos(w), sw = std::sin(w);
  double alpha = sw / (2 * q);
  double b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
  switch (kind) {
    case Kind::LowPass:
      b0 = (1 - cw) / 2;
      b1 = 1 - cw;
      b2 = (1 - cw) / 2;
      a0 = 1 + alpha;
      a1 = -2 * cw;
      a2 = 1 - alpha;
      break;
    case Kind::HighPass:
      b0 = (1 + cw) / 2;
      b1 = -(1 + cw);
      b2 = (1 + cw) / 2;
      a0 = 1 + alpha;
      a1 = -2 * cw;
      a2 = 1 - alpha;
      break;
    case Kind::BandPass:
      b0 = alpha;
      b1 = 0;
      b2 = -alpha;
      a0 = 1 + alpha;
      a1 = -2 * cw;
      a2 = 1 - alpha;
      break;
    case Kind::HighShelf: {
      double A = std::pow(10, gainDb / 40), sa = 2 * std::sqrt(A) * alpha;
      b0 = A * ((A + 1) + (A - 1) * cw + sa);
      b1 = -2 * A * ((A - 1) + (A + 1) * cw);
      b2 = A * ((A + 1) + (A - 1) * cw - sa);
      a0 = (A + 1) - (A - 1) * cw + sa;
      a1 = 2 * ((A - 1) - (A + 1) * cw);
      a2 = (A + 1) - (A - 1) * cw - sa;
      break;
    }
  }
  // Process assumes a leading feedback coefficient of 1, hence the division by a0.
  SetCoefficients(b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0);
}

float Biquad::Process(float x) {
  double y = b0_ * x + z1_;
  // z1_ needs the old z2_, so it must be updated first.
  z1_ = b1_ * x - a1_ * y + z2_;
  z2_ = b2_ * x - a2_ * y;
  return static_cast<float>(y);
}

float Envelope(double t, double attack, double hold, double release) {
  if (t < 0) return 0;
  if (attack > 0 && t < attack) return static_cast<float>(t / attack);
  if (t <= hold) return 1;
  if (release <= 0) return 0;
  // With attack 0.002, hold 0.05 and release 0.2, t = 0.25 gives k = 1 and a level of 0.001. From
  // k = 1.5 (-90 dB) the level is exactly zero, which is why LayerLength counts 1.5 releases.
  double k = (t - std::fmax(hold, attack)) / release;  // 1 at -60 dB
  return k >= 1.5 ? 0.0f : static_cast<float>(std::pow(10.0, -3.0 * k));
}

double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12); }

bool NoteFrequency(const std::string& name, double& hz) {
  static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2) return false;
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return false;
  int semitone = kSemitone[letter - 'A'];
  size_t i = 1;
  if (name[i] == '#') {
    ++semitone;
    ++i;
  } else if (name[i] == 'b') {
    --semitone;
    ++i;
  }
  if (i >= name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return false;
  // "C#5" gives semitone 1 and octave 5, so MIDI note 73, about 554.4 Hz.
  int octave = std::stoi(name.substr(i));
  hz = MidiToHz(12 * (octave + 1) + semitone);
  return true;
}

void MixInto(std::vector<float>& dst, const std::vector<float>& src, long at, bool wrap) {
  const long n = static_cast<long>(dst.size());
  if (n == 0) return;
  for (size_t i = 0; i < src.size(); ++i) {
    long j = at + static_cast<long>(i);
    if (j >= n) {
      if (!wrap) break;
      // The modulo lets a source longer than dst go round several times; the early return for an
      // empty dst keeps n from being zero here.
      j %= n;
    }
    if (j >= 0) dst[static_cast<size_t>(j)] += src[i];
  }
}

}  // namespace synth
