/*
 * Turns recipe text into layers and layers into samples. SplitWords and ParseLayer serve both
 * effects and music; RenderLayer produces one voice with its repeats, and RenderEffect places such
 * voices at their start times in a clip. LayerLength and RenderLayer must agree on how long a
 * voice lasts, since buffers are sized from the former.
 */
#include "Recipe.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace synth {

namespace {
constexpr double kPi = 3.14159265358979323846;

// Tries a note name first; no decimal number starts with a letter from A to G, so the two cannot
// be confused. This serves every numeric key, so lp=C6 works as well as f=C6. The number must fill
// the whole value: "12x" and an empty value are refused.
bool ParseNumberOrNote(const std::string& value, double& out) {
  if (NoteFrequency(value, out)) return true;
  char* end = nullptr;
  out = std::strtod(value.c_str(), &end);
  return end && *end == '\0' && end != value.c_str();
}
}  // namespace

std::vector<std::string> SplitWords(const std::string& line) {
  // A comment starts with '#' at the start of the line or after a space ("F#4" is a note).
  size_t hash = line.find('#');
  while (hash != std::string::npos && hash > 0 && line[hash - 1] != ' ' && line[hash - 1] != '\t')
    hash = line.find('#', hash + 1);
  // Without a comment hash is npos, and substr then keeps the whole line.
  std::string text = line.substr(0, hash);
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Tokens are applied in order, so a repeated key takes its last value, and those before a bad
// token have already changed the layer.
std::string ParseLayer(const std::vector<std::string>& tokens, Layer& l) {
  for (const std::string& token : tokens) {
    size_t eq = token.find('=');
    if (eq == std::string::npos) return "expected key=value: " + token;
    std::string key = token.substr(0, eq), value = token.substr(eq + 1);
    if (key == "wave") {
      if (!ParseWave(value, l.wave)) return "unknown wave: " + value;
      continue;
    }
    double v = 0;
    if (!ParseNumberOrNote(value, v)) return "bad value: " + token;
    // g and db set the same gain, so the later one wins; db=-6 gives about 0.501.
    if (key == "t")
      l.start = v;
    else if (key == "a")
      l.attack = v;
    else if (key == "d")
      l.hold = v;
    else if (key == "r")
      l.release = v;
    else if (key == "f")
      l.freq = v;
    else if (key == "f2")
      l.freqEnd = v;
    else if (key == "glide")
      l.glide = v;
    else if (key == "g")
      l.gain = v;
    else if (key == "db")
      l.gain = std::pow(10.0, v / 20);
    else if (key == "lp")
      l.lowPass = v;
    else if (key == "lp2")
      l.lowPassEnd = v;
    else if (key == "hp")
      l.highPass = v;
    else if (key == "bp")
      l.bandPass = v;
    else if (key == "q")
      l.q = v;
    else if (key == "fm")
      l.fmRatio = v;
    else if (key == "fmi")
      l.fmIndex = v;
    else if (key == "detune")
      l.detune = v;
    else if (key == "vib")
      l.vibrato = v;
    else if (key == "vibr")
      l.vibratoRate = v;
    else if (key == "rep")
      l.repeat = static_cast<int>(v);
    else if (key == "gap")
      l.gap = v;
    else if (key == "rg")
      l.repeatGain = v;
    else if (key == "rp")
      l.repeatPitch = v;
    else if (key == "echo")
      l.echo = v;
    else if (key == "oct")
      l.octave = static_cast<int>(v);
    else if (key == "seed")
      l.seed = static_cast<unsigned>(v);
    else
      return "unknown key: " + key;
  }
  // At least one copy keeps the length formula from going negative through the repeat count, and
  // the upper limit bounds the render time and buffer.
  if (l.repeat < 1 || l.repeat > 64) return "rep must be 1..64";
  return {};
}

double LayerLength(const Layer& l) {
  // Envelope reaches exact zero 1.5 releases after the hold or attack, whichever ends later. The
  // default layer lasts 0.002 + 0.3 = 0.302 s; with rep=3 and gap=0.1 it lasts 0.502 s.
  return (l.repeat - 1) * l.gap + std::fmax(l.hold, l.attack) + l.release * 1.5;
}

std::vector<float> RenderLayer(const Layer& l) {
  const double one = std::fmax(l.hold, l.attack) + l.release * 1.5;
  std::vector<float> out(static_cast<size_t>(LayerLength(l) * kSampleRate) + 1, 0.0f);
  // Shared by all repeats, so each noise copy continues the sequence and sounds a little
  // different. Filters and phases are created anew for each copy.
  Noise noise(l.seed);
  for (int k = 0; k < l.repeat; ++k) {
    const double gain = l.gain * std::pow(l.repeatGain, k);
    const double f0 = l.freq * std::pow(l.repeatPitch, k);
    // The glide target is scaled with the start pitch, so each copy keeps the same interval.
    const double f1 = l.freqEnd > 0 ? l.freqEnd * std::pow(l.repeatPitch, k) : f0;
    const double glide = l.glide > 0 ? l.glide : one;
    Biquad low, high, band;
    double phase = 0, phase2 = 0, modPhase = 0;
    const size_t n = static_cast<size_t>(one * kSampleRate);
    const size_t offset = static_cast<size_t>(k * l.gap * kSampleRate);
    for (size_t i = 0; i < n && offset + i < out.size(); ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      const double env = Envelope(t, l.attack, l.hold, l.release);
      // Filter coefficients are renewed every 32 samples, about 0.7 ms, which spares the
      // trigonometry on the others. Sample 0 is included, so a filter is set before its first use.
      if (i % 32 == 0) {
        const double u = std::fmin(t / one, 1.0);
        if (l.lowPass > 0) {
          // Sweeps by equal ratios, as pitch is heard: from 4000 to 1000 Hz the halfway point is
          // 2000, not 2500.
          double c = l.lowPassEnd > 0 ? l.lowPass * std::pow(l.lowPassEnd / l.lowPass, u) : l.lowPass;
          low.Set(Biquad::Kind::LowPass, c, l.q);
        }
        if (l.highPass > 0) high.Set(Biquad::Kind::HighPass, l.highPass, l.q);
        if (l.bandPass > 0) band.Set(Biquad::Kind::BandPass, l.bandPass, l.q);
      }
      // The glide also moves by ratio and then stays at f1 once its time is over.
      double f = f1 != f0 ? f0 * std::pow(f1 / f0, std::fmin(t / glide, 1.0)) : f0;
      if (l.vibrato > 0) f *= std::pow(2.0, l.vibrato / 12 * std::sin(2 * kPi * l.vibratoRate * t));
      double s = 0;
      if (l.wave == Wave::Noise) {
        s = noise.White();
      } else if (l.wave == Wave::PinkNoise) {
        s = noise.Pink();
      } else {
        double mod = 0;
        if (l.fmRatio > 0) {
          // The modulation is in radians, so it is divided by 2 pi before being added to a phase
          // in cycles. Scaling by env makes the tone purer as the note fades.
          mod = l.fmIndex * env * std::sin(2 * kPi * modPhase);
          modPhase += f * l.fmRatio / kSampleRate;
        }
        s = Oscillate(l.wave, phase + mod / (2 * kPi));
        phase += f / kSampleRate;
        if (l.detune != 0) {
          // Averaging the two oscillators keeps the level within the range of one.
          s = 0.5 * (s + Oscillate(l.wave, phase2 + mod / (2 * kPi)));
          phase2 += f * std::pow(2.0, l.detune / 1200) / kSampleRate;
        }
      }
      float y = static_cast<float>(s);
      if (l.lowPass > 0) y = low.Process(y);
      if (l.highPass > 0) y = high.Process(y);
      if (l.bandPass > 0) y = band.Process(y);
      // Adds rather than assigns, because copies overlap when the gap is shorter than the voice.
      // The envelope comes after the filters, so their ringing fades out with it.
      out[offset + i] += static_cast<float>(y * env * gain);
    }
  }
  return out;
}

bool RenderEffect(const std::string& path, Clip& clip, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::vector<Layer> layers;
  double length = 0;
  int lineNo = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    std::vector<std::string> w = SplitWords(line);
    if (w.empty()) continue;
    std::string where = path + ":" + std::to_string(lineNo) + ": ";
    if (w[0] == "loudness" && w.size() == 2) {
      clip.targetLufs = std::stod(w[1]);
    } else if (w[0] == "length" && w.size() == 2) {
      length = std::stod(w[1]);
    } else if (w[0] == "layer") {
      Layer l;
      std::string e = ParseLayer({w.begin() + 1, w.end()}, l);
      if (!e.empty()) {
        error = where + e;
        return false;
      }
      layers.push_back(l);
    } else {
      error = where + "unknown line: " + w[0];
      return false;
    }
  }
  if (layers.empty()) {
    error = path + ": no layers";
    return false;
  }
  // The length line is a minimum: it can add silence at the end but never cuts a layer short.
  for (const Layer& l : layers) length = std::fmax(length, l.start + LayerLength(l));
  clip.samples.assign(static_cast<size_t>(length * kSampleRate), 0.0f);
  for (const Layer& l : layers)
    MixInto(clip.samples, RenderLayer(l), static_cast<long>(l.start * kSampleRate), false);
  // A short fade at the very end so no clip stops on a click.
  const size_t fade = std::min<size_t>(clip.samples.size(), kSampleRate / 200);
  // At 44100 Hz the fade covers 220 samples, about 5 ms, counted back from the last sample, which
  // becomes zero.
  for (size_t i = 0; i < fade; ++i) clip.samples[clip.samples.size() - 1 - i] *= static_cast<float>(i) / fade;
  return true;
}

}  // namespace synth
