#pragma once
// The recipe formats of the sound tool (see content/sounds/README.md).
//
// A layer is one synthesised voice: `wave=sine f=C6 t=0 a=0.002 d=0.05 r=0.3 g=0.8 lp=4000 ...`.
// An effect (.sfx) is a list of layers; a music loop (.music) is tempo, chords, instruments
// (layers without a time) and patterns and melodies played by them, wrapped into a seamless loop.

#include "Dsp.h"

#include <map>
#include <string>
#include <vector>

namespace synth {

struct Layer {
  Wave wave = Wave::Sine;
  double start = 0;                    // t: seconds from the clip's start
  double attack = 0.002;               // a: seconds
  double hold = 0;                     // d: seconds at full level (from the start)
  double release = 0.2;                // r: seconds to fall by 60 dB
  double freq = 440;                   // f: Hz or a note name
  double freqEnd = 0;                  // f2: Hz the pitch glides to (0: no glide)
  double glide = 0;                    // seconds of the glide (0: over the whole voice)
  double gain = 1;                     // g: linear
  double lowPass = 0, lowPassEnd = 0;  // lp, lp2: Hz (0: none); swept over the voice
  double highPass = 0;                 // hp: Hz
  double bandPass = 0;                 // bp: Hz centre
  double q = 0.707;
  double fmRatio = 0, fmIndex = 0;        // fm, fmi: a sine modulator (bells); the index follows the envelope
  double detune = 0;                      // cents of a second, detuned oscillator (0: none)
  double vibrato = 0, vibratoRate = 5.5;  // vib: semitones, vibr: Hz
  int repeat = 1;                         // rep: copies
  double gap = 0.1;                       // seconds between copies
  double repeatGain = 1, repeatPitch = 1;  // rg, rp: multiplied into each further copy
  double echo = 0;                         // send to the music echo (music only)
  int octave = 3;                          // oct: octave of chord tones (music only)
  unsigned seed = 1;
};

// Parses `key=value` tokens into `layer` (starting from its current values); an error text
// names the first bad token, empty when all were good.
std::string ParseLayer(const std::vector<std::string>& tokens, Layer& layer);

// Renders one voice (all its repeats) from its own start, without the start offset.
std::vector<float> RenderLayer(const Layer& layer);
double LayerLength(const Layer& layer);  // seconds including repeats and release

struct Clip {
  std::string name;
  std::vector<float> samples;
  double targetLufs = -18;
  bool loop = false;
};

// Reads a recipe file; false with a message in `error`.
bool RenderEffect(const std::string& path, Clip& out, std::string& error);
bool RenderMusic(const std::string& path, Clip& out, std::string& error);

std::vector<std::string> SplitWords(const std::string& line);

}  // namespace synth
