#pragma once
// Integrated loudness of a mono signal as the broadcast loudness recommendation measures it
// (K-weighting, 400 ms blocks with 75 % overlap, absolute gate at -70 LUFS, relative gate
// 10 LU below the ungated level). Signals shorter than one block are measured as one block.

#include <vector>

namespace synth {

// LUFS; -inf (a very low number) for silence.
double IntegratedLoudness(const std::vector<float>& samples, int sampleRate);
float Peak(const std::vector<float>& samples);  // largest absolute sample

// A look-ahead peak limiter: no output sample passes `ceiling`; the gain recovers with a
// `releaseSeconds` time constant. `loop` looks ahead across the end into the start.
void Limit(std::vector<float>& samples, int sampleRate, float ceiling, double releaseSeconds, bool loop);

// Gain to `targetLufs`, limited to `ceiling`, repeated so that the limiting does not leave the
// clip short of its target; returns the loudness reached.
double Normalise(std::vector<float>& samples, int sampleRate, double targetLufs, float ceiling, bool loop);

}  // namespace synth
