// The music sequencer: chords per bar, instruments, step patterns and melodies, rendered as a
// seamless loop (every tail that runs past the end is wrapped onto the start).

#include "Recipe.h"

#include <cmath>
#include <fstream>
#include <map>

namespace synth {

namespace {

// Chord tones as MIDI notes in octave `octave`: "C", "Am", "F#m", "G7", "Bb".
bool ChordTones(const std::string& name, int octave, std::vector<int>& tones) {
  // Semitones above C for the letters A to G; octaves start at C, so A and B are the highest
  // entries.
  static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};
  if (name.empty() || name[0] < 'A' || name[0] > 'G') return false;
  int root = kSemitone[name[0] - 'A'];
  size_t i = 1;
  if (i < name.size() && name[i] == '#')
    ++root, ++i;
  else if (i < name.size() && name[i] == 'b')
    --root, ++i;
  bool minor = i < name.size() && name[i] == 'm';
  if (minor) ++i;
  bool seventh = i < name.size() && name[i] == '7';
  int base = 12 * (octave + 1) + root;
  // The order fixes what the step digits mean: 0 root, 1 third, 2 fifth, 3 octave, 4 seventh if
  // there is one. "F#m" in octave 3 gives 54, 57, 61, 66.
  tones = {base, base + (minor ? 3 : 4), base + 7, base + 12};
  if (seventh) tones.push_back(base + 10);
  return true;
}

// One line of steps that is repeated in every bar from fromBar to toBar, both counted from 1 and
// inclusive.
struct Pattern {
  int fromBar = 1, toBar = 1;
  std::string instrument;
  std::string steps;  // one character per step, the bar split evenly
};

// A run of notes played one after another from the start of `bar`; it may cross bar lines.
struct Melody {
  int bar = 1;
  std::string instrument;
  std::vector<std::pair<std::string, double>> notes;  // note name or "-", beats
};

}  // namespace

// Reads the whole file before rendering anything, because the loop length depends on tempo, beats
// and bars, which may stand on any line. Patterns and melodies are then mixed dry into the clip
// and, for instruments with echo, into a separate send, which the echo turns into repeats at the
// end.
bool RenderMusic(const std::string& path, Clip& clip, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  double tempo = 120;
  int beatsPerBar = 4, bars = 0;
  std::vector<std::string> chords;
  // Patterns and melodies may only name an instrument defined above them, so the lookups during
  // rendering always find one. If a name is defined twice, the last definition plays everywhere,
  // since rendering starts after parsing.
  std::map<std::string, Layer> instruments;
  std::vector<Pattern> patterns;
  std::vector<Melody> melodies;
  double echoTime = 0.375, echoFeedback = 0.3;
  int lineNo = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    std::vector<std::string> w = SplitWords(line);
    if (w.empty()) continue;
    const std::string where = path + ":" + std::to_string(lineNo) + ": ";
    auto fail = [&](const std::string& what) {
      error = where + what;
      return false;
    };
    const std::string& cmd = w[0];
    // The word counts are part of the conditions, so a known command with the wrong number of
    // words ends in the error at the bottom. Several chords lines add up to one progression.
    if (cmd == "tempo" && w.size() == 2)
      tempo = std::stod(w[1]);
    else if (cmd == "beats" && w.size() == 2)
      beatsPerBar = std::stoi(w[1]);
    else if (cmd == "bars" && w.size() == 2)
      bars = std::stoi(w[1]);
    else if (cmd == "loudness" && w.size() == 2)
      clip.targetLufs = std::stod(w[1]);
    else if (cmd == "echo" && w.size() == 3)
      echoTime = std::stod(w[1]), echoFeedback = std::stod(w[2]);
    else if (cmd == "chords")
      chords.insert(chords.end(), w.begin() + 1, w.end());
    else if (cmd == "instrument" && w.size() >= 2) {
      Layer l;
      std::string e = ParseLayer({w.begin() + 2, w.end()}, l);
      if (!e.empty()) return fail(e);
      instruments[w[1]] = l;
    } else if (cmd == "pattern" && w.size() >= 4) {
      Pattern p;
      size_t dash = w[1].find('-');
      p.fromBar = std::stoi(w[1].substr(0, dash));
      // "5-8" covers bars 5 to 8; "3" has no dash and covers bar 3 alone.
      p.toBar = dash == std::string::npos ? p.fromBar : std::stoi(w[1].substr(dash + 1));
      p.instrument = w[2];
      // The words are joined, so spaces only group the steps for reading: "x.x. x.x." is eight
      // steps. At least four words are required, so the step count is never zero when the bar is
      // divided by it.
      for (size_t i = 3; i < w.size(); ++i) p.steps += w[i];
      if (!instruments.count(p.instrument)) return fail("unknown instrument " + p.instrument);
      patterns.push_back(p);
    } else if (cmd == "melody" && w.size() >= 4) {
      Melody m;
      m.bar = std::stoi(w[1]);
      m.instrument = w[2];
      if (!instruments.count(m.instrument)) return fail("unknown instrument " + m.instrument);
      for (size_t i = 3; i < w.size(); ++i) {
        size_t colon = w[i].find(':');
        if (colon == std::string::npos) return fail("melody notes are NOTE:beats, got " + w[i]);
        m.notes.emplace_back(w[i].substr(0, colon), std::stod(w[i].substr(colon + 1)));
      }
      melodies.push_back(m);
    } else {
      return fail("unknown or incomplete line: " + cmd);
    }
  }
  if (bars <= 0 || chords.empty() || tempo <= 0) {
    error = path + ": needs tempo, bars and chords";
    return false;
  }
  const double beat = 60.0 / tempo, barLength = beat * beatsPerBar;
  // At tempo 120 with 4 beats, a bar lasts 2 s, so 8 bars make 705600 samples.
  const size_t total = static_cast<size_t>(std::llround(bars * barLength * kSampleRate));
  clip.loop = true;
  clip.samples.assign(total, 0.0f);
  std::vector<float> echoSend(total, 0.0f);

  // Takes the layer by value, so the changes for one note do not leak into the instrument. The
  // layer's own start time is not used here.
  auto play = [&](Layer l, double when, double hz, double length) {
    // Must run before freq is overwritten: with f=440 and f2=880, a note at 220 Hz glides to 440.
    if (l.freqEnd > 0) l.freqEnd *= hz / l.freq;  // a glide keeps its interval on every note
    l.freq = hz;
    if (length > 0) l.hold = length;
    // The seed comes from the start time, so noise hits at different times differ while each run
    // of the tool gives the same result.
    l.seed = static_cast<unsigned>(when * 1000) + 7;
    std::vector<float> v = RenderLayer(l);
    long at = static_cast<long>(std::llround(when * kSampleRate));
    MixInto(clip.samples, v, at, true);
    if (l.echo > 0) {
      // v is scaled in place for the send, so the dry mix above has to come first.
      for (float& s : v) s *= static_cast<float>(l.echo);
      MixInto(echoSend, v, at, true);
    }
  };

  for (const Pattern& p : patterns) {
    const Layer& inst = instruments[p.instrument];
    const double step = barLength / static_cast<double>(p.steps.size());
    // Bars past the end of the loop are skipped, whereas melody notes that run past it wrap round
    // to the start.
    for (int bar = p.fromBar; bar <= p.toBar && bar <= bars; ++bar) {
      std::vector<int> tones;
      // The progression repeats when it is shorter than the loop: with 4 chords, bar 6 uses index
      // 5 % 4 = 1, the second chord.
      if (!ChordTones(chords[static_cast<size_t>(bar - 1) % chords.size()], inst.octave, tones)) {
        error = path + ": bad chord " + chords[static_cast<size_t>(bar - 1) % chords.size()];
        return false;
      }
      for (size_t s = 0; s < p.steps.size(); ++s) {
        char c = p.steps[s];
        if (c == '.' || c == '-') continue;
        // Each '-' after a step lengthens it, but only within the bar. With 16 steps in a 2 s bar,
        // "x--" holds for 3 * 0.125 * 0.9 = 0.3375 s; a step without dashes keeps the instrument's
        // own hold.
        size_t len = 1;
        while (s + len < p.steps.size() && p.steps[s + len] == '-') ++len;
        const double when = (bar - 1) * barLength + s * step;
        const double hold = len > 1 ? len * step * 0.9 : 0;
        if (c == 'x')
          play(inst, when, inst.freq, hold > 0 ? hold : inst.hold);
        else if (c == 'c') {
          for (int i = 0; i < 3; ++i)
            play(inst, when, MidiToHz(tones[static_cast<size_t>(i)]), hold > 0 ? hold : inst.hold);
        } else if (c >= '0' && c <= '4') {
          size_t i = static_cast<size_t>(c - '0');
          // Step 4 stays silent on chords without a seventh, so one pattern can run over mixed
          // chords.
          if (i < tones.size()) play(inst, when, MidiToHz(tones[i]), hold > 0 ? hold : inst.hold);
        } else {
          error = path + ": bad step '" + std::string(1, c) + "' for " + p.instrument;
          return false;
        }
      }
    }
  }
  for (const Melody& m : melodies) {
    const Layer& inst = instruments[m.instrument];
    double when = (m.bar - 1) * barLength;
    for (const auto& [note, beats] : m.notes) {
      if (note != "-") {
        double hz = 0;
        if (!NoteFrequency(note, hz)) {
          error = path + ": bad note " + note;
          return false;
        }
        // The note is held for 85 % of its beats, which sets repeated notes apart, while the time
        // below moves on by the full length.
        play(inst, when, hz, beats * beat * 0.85);
      }
      when += beats * beat;
    }
  }
  // A feedback echo over the send, run twice round the loop so its tail is in steady state.
  const size_t delay = static_cast<size_t>(echoTime * kSampleRate);
  if (delay > 0 && delay < total) {
    std::vector<float> line(total, 0.0f);
    for (int pass = 0; pass < 2; ++pass) {
      for (size_t i = 0; i < total; ++i) {
        // Adding total first keeps the unsigned subtraction from going below zero.
        size_t j = (i + total - delay) % total;
        // With the default feedback of 0.3, a sent sound returns in the mix at 0.6, 0.18, 0.054
        // and so on. The second pass reads what the first left near the end of the line, which
        // carries the repeats across the seam.
        line[i] = echoSend[j] + static_cast<float>(echoFeedback) * line[j];
        if (pass == 1) clip.samples[i] += line[i] * 0.6f;
      }
    }
  }
  return true;
}

}  // namespace synth
