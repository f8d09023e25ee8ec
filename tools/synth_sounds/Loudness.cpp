/*
 * Measures how loud a clip sounds and brings it to a target level without passing a peak ceiling.
 * Normalise drives the rest: it measures, applies a plain gain, calls Limit only if the peak is
 * now too high, and measures again. Limit and Normalise change the samples in place.
 */
#include "Loudness.h"

#include "Dsp.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kSilence = -200;

// The two K-weighting stages for any sample rate: a high shelf of about +4 dB above 1.7 kHz
// (the head's effect) and a high-pass near 38 Hz.
void KWeighting(int fs, Biquad& shelf, Biquad& highPass) {
  {
    const double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
    // The tangent pre-warps the corner frequency for the bilinear transform, so the corner stays
    // in place at any sample rate.
    const double k = std::tan(kPi * f0 / fs), vh = std::pow(10.0, gain / 20),
                 vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + k / q + k * k;
    shelf.SetCoefficients((vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0,
                          (vh - vb * k / q + k * k) / a0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0);
  }
  {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(kPi * f0 / fs), a0 = 1 + k / q + k * k;
    highPass.SetCoefficients(1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0);
  }
}

double ToLufs(double meanSquare) { return meanSquare > 0 ? -0.691 + 10 * std::log10(meanSquare) : kSilence; }
}  // namespace

double IntegratedLoudness(const std::vector<float>& samples, int sampleRate) {
  if (samples.empty()) return kSilence;
  Biquad shelf, highPass;
  KWeighting(sampleRate, shelf, highPass);
  std::vector<double> squared(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    double y = highPass.Process(shelf.Process(samples[i]));
    squared[i] = y * y;
  }
  const size_t block = static_cast<size_t>(0.4 * sampleRate), hop = block / 4;
  std::vector<double> blocks;
  if (squared.size() <= block) {
    double sum = 0;
    for (double s : squared) sum += s;
    // Divides by the full block length, not the clip length, so a steady 0.2 s clip reads about 3
    // dB lower than the same sound lasting 0.4 s.
    blocks.push_back(sum / static_cast<double>(block));
  } else {
    // With running sums each block mean costs one subtraction, although the blocks overlap.
    // Samples after the last full block are not measured.
    std::vector<double> prefix(squared.size() + 1, 0);
    for (size_t i = 0; i < squared.size(); ++i) prefix[i + 1] = prefix[i] + squared[i];
    for (size_t start = 0; start + block <= squared.size(); start += hop)
      blocks.push_back((prefix[start + block] - prefix[start]) / static_cast<double>(block));
  }
  auto gatedMean = [&](double thresholdLufs) {
    double sum = 0;
    int n = 0;
    for (double z : blocks)
      if (ToLufs(z) > thresholdLufs) sum += z, ++n;
    return n ? sum / n : 0.0;
  };
  double ungated = gatedMean(-70);
  if (ungated <= 0) return kSilence;
  return ToLufs(gatedMean(ToLufs(ungated) - 10));
}

float Peak(const std::vector<float>& samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

void Limit(std::vector<float>& samples, int sampleRate, float ceiling, double releaseSeconds, bool loop) {
  const size_t n = samples.size();
  if (n == 0) return;
  const size_t ahead = static_cast<size_t>(0.0015 * sampleRate);
  const float release = static_cast<float>(1 - std::exp(-1.0 / (releaseSeconds * sampleRate)));
  // The loop look-ahead reads the start again after it has been overwritten, so peaks must come
  // from an untouched copy.
  std::vector<float> in = samples;
  // Sliding maximum of |x| over [i, i + ahead] (a monotonic queue).
  std::vector<size_t> queue(n + ahead + 1);
  size_t head = 0, tail = 0;
  auto at = [&](size_t j) -> float {
    if (j < n) return std::fabs(in[j]);
    return loop ? std::fabs(in[j % n]) : 0.0f;
  };
  size_t pushed = 0;
  float gain = 1;
  for (size_t i = 0; i < n; ++i) {
    // Levels in the queue fall from head to tail, so the head is the window's maximum. Sample i +
    // ahead has just been pushed, so the queue is never empty when old entries are dropped.
    while (pushed <= i + ahead) {
      while (tail > head && at(queue[tail - 1]) <= at(pushed)) --tail;
      queue[tail++] = pushed++;
    }
    while (queue[head] < i) ++head;
    const float peak = at(queue[head]);
    const float target = peak > ceiling ? ceiling / peak : 1.0f;
    // The gain drops at once but recovers gradually, and never rises above target. As the window
    // includes sample i itself, the output stays within the ceiling: a peak of 1.782 under a
    // ceiling of 0.891 gives 0.5.
    gain = target < gain ? target : gain + (target - gain) * release;
    samples[i] = in[i] * gain;
  }
}

double Normalise(std::vector<float>& samples, int sampleRate, double targetLufs, float ceiling, bool loop) {
  double reached = IntegratedLoudness(samples, sampleRate);
  for (int pass = 0; pass < 4 && std::fabs(reached - targetLufs) > 0.05; ++pass) {
    // From -24 to a target of -18 LUFS the gain is 6 dB, about 1.995. Silence should be rejected
    // beforehand, as main does, since its -200 reading would ask for an enormous gain.
    const float gain = static_cast<float>(std::pow(10.0, (targetLufs - reached) / 20));
    for (float& s : samples) s *= gain;
    if (Peak(samples) > ceiling) Limit(samples, sampleRate, ceiling, 0.08, loop);
    reached = IntegratedLoudness(samples, sampleRate);
  }
  return reached;
}

}  // namespace synth
