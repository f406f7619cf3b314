// The two music loops. Both follow one recipe: a chord progression of bars
// in 4/4 with a soft pad, a plucked bass, a quiet arpeggio, a kick on the
// strong beats and a melody drawn with fixed dice that moves mostly by step
// and lands on chord tones. The last bar leads back to the first, since the
// game restarts a loop each time it completes.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "game/sounds/sound_recipes.h"
#include "platform/sound/synth.h"

namespace sounds {

namespace {

using synth::Tone;
using synth::Wave;

// Half the usual rate: the loops are long and hold nothing above 11 kHz, so
// this halves their making time at no audible cost.
constexpr int kMusicRate = 22050;

struct LoopStyle {
  int tonicMidi = 60;
  bool minor = false;
  double bpm = 92;
  std::vector<int> progression;  // chord root as a scale degree 0..6, one per bar
  Wave lead = Wave::Bell;
  double leadGain = 0.2;
  bool hats = false;
  std::uint64_t seed = 1;
};

constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};

class Scale {
 public:
  explicit Scale(const LoopStyle& s) : tonic_(s.tonicMidi), steps_(s.minor ? kMinor : kMajor) {}
  // MIDI note of a scale index (0 the tonic, 7 the octave above, negatives below).
  double note(int index) const {
    int octave = static_cast<int>(std::floor(index / 7.0));
    int step = index - 7 * octave;
    return tonic_ + 12 * octave + steps_[static_cast<std::size_t>(step)];
  }

 private:
  int tonic_;
  std::array<int, 7> steps_;
};

bool isChordTone(int index, int chordRoot) {
  int rel = ((index - chordRoot) % 7 + 7) % 7;
  return rel == 0 || rel == 2 || rel == 4;
}

class LoopComposer {
 public:
  explicit LoopComposer(const LoopStyle& style)
      : style_(style), scale_(style), beatS_(60.0 / style.bpm), dice_(style.seed) {}

  synth::Score compose() {
    const double barS = 4 * beatS_;
    synth::Score score;
    score.lengthS = barS * static_cast<double>(style_.progression.size());
    score.peak = 0.55;
    score.noiseSeed = style_.seed;
    score.sampleRate = kMusicRate;
    auto append = [&score](const std::vector<Tone>& tones) {
      score.tones.insert(score.tones.end(), tones.begin(), tones.end());
    };
    for (std::size_t bar = 0; bar < style_.progression.size(); ++bar) {
      const double at = barS * static_cast<double>(bar);
      const int chord = style_.progression[bar];
      append(pad(at, chord));
      append(bass(at, chord));
      append(arpeggio(at, chord));
      append(drums(at));
      append(melody(at, chord, bar % 4 == 3));
    }
    return score;
  }

 private:
  std::vector<Tone> pad(double at, int chord) const {
    constexpr synth::Envelope kSwell{0.25, 0.3, 0.8, 0.5, 0};
    std::vector<Tone> out;
    for (int third : {0, 2, 4})
      out.push_back(synth::note(at, 4 * beatS_ - 0.1, scale_.note(chord + third), 0.07, Wave::Triangle, kSwell));
    return out;
  }

  std::vector<Tone> bass(double at, int chord) const {
    constexpr synth::Envelope kPlucked{0.01, 0.2, 0.6, 0.2, 1.5};
    std::vector<Tone> out;
    for (int beat : {0, 2})
      out.push_back(synth::note(at + beat * beatS_, 1.5 * beatS_, scale_.note(chord - 14), 0.3, Wave::Pluck, kPlucked));
    return out;
  }

  std::vector<Tone> arpeggio(double at, int chord) const {
    static constexpr std::array<int, 8> kPattern{0, 2, 4, 2, 7, 4, 2, 4};
    constexpr synth::Envelope kShort{0.005, 0.05, 0.5, 0.2, 5};
    std::vector<Tone> out;
    for (std::size_t i = 0; i < kPattern.size(); ++i) {
      const double start = at + static_cast<double>(i) * beatS_ / 2;
      out.push_back(synth::note(start, 0.12, scale_.note(chord + kPattern[i]), 0.06, Wave::Pluck, kShort));
    }
    return out;
  }

  std::vector<Tone> drums(double at) const {
    std::vector<Tone> out;
    for (int beat : {0, 2}) {
      Tone kick = synth::note(at + beat * beatS_, 0.12, 0, 0.35, Wave::Sine, {0.002, 0.05, 0.6, 0.1, 0});
      kick.freqHz = 110;  // falling quickly to 45 Hz: a soft thump
      kick.glideToHz = 45;
      kick.glideTimeS = 0.04;
      out.push_back(kick);
    }
    if (!style_.hats) return out;
    for (int half = 1; half < 8; half += 2) {
      Tone hat = synth::note(at + half * beatS_ / 2, 0.02, 0, 0.05, Wave::Noise, {0.002, 0.01, 0.6, 0.04, 0});
      hat.freqHz = 7000;  // the noise's low-pass
      out.push_back(hat);
    }
    return out;
  }

  // Rhythms of one bar, in beats; the phrase end holds longer notes.
  const std::vector<double>& rhythm(bool phraseEnd) {
    static const std::vector<std::vector<double>> kBars{{1, 1, 2},    {1.5, 0.5, 1, 1}, {2, 1, 1},
                                                        {1, 1, 1, 1}, {0.5, 0.5, 1, 2}, {1, 0.5, 0.5, 2}};
    static const std::vector<std::vector<double>> kEnds{{2, 2}, {1, 3}, {3, 1}};
    if (phraseEnd) return kEnds[static_cast<std::size_t>(dice_.below(static_cast<int>(kEnds.size())))];
    return kBars[static_cast<std::size_t>(dice_.below(static_cast<int>(kBars.size())))];
  }

  // The chord tone of this bar nearest to the melody's last note.
  int nearestChordTone(int chord) const { return isChordTone(last_, chord) ? last_ : nearestChordToneOf(last_, chord); }

  int nextStep(int chord) {
    static constexpr std::array<int, 6> kSteps{-2, -1, -1, 1, 1, 2};
    int next = last_ + kSteps[static_cast<std::size_t>(dice_.below(static_cast<int>(kSteps.size())))];
    if (!isChordTone(next, chord) && dice_.below(2) == 0) next = nearestChordToneOf(next, chord);
    return std::clamp(next, kLow, kHigh);
  }

  static int nearestChordToneOf(int index, int chord) {
    for (int d = 1; d <= 3; ++d) {
      if (isChordTone(index + d, chord)) return index + d;
      if (isChordTone(index - d, chord)) return index - d;
    }
    return index;
  }

  std::vector<Tone> melody(double at, int chord, bool phraseEnd) {
    std::vector<Tone> out;
    double beat = 0;
    bool first = true;
    for (double length : rhythm(phraseEnd)) {
      last_ = first ? nearestChordTone(chord) : nextStep(chord);
      const bool closesPhrase = phraseEnd && beat + length >= 4;
      if (closesPhrase && !isChordTone(last_, chord)) last_ = nearestChordToneOf(last_, chord);
      Tone t = synth::note(at + beat * beatS_, 0.9 * length * beatS_, scale_.note(last_), style_.leadGain, style_.lead,
                           {0.02, 0.2, 0.6, 0.25, style_.lead == Wave::Bell ? 1.2 : 0});
      t.vibratoHz = 5;
      t.vibratoDepth = 0.003;
      out.push_back(t);
      beat += length;
      first = false;
    }
    return out;
  }

  static constexpr int kLow = 5, kHigh = 16;  // melody range, as scale indices

  LoopStyle style_;
  Scale scale_;
  double beatS_;
  synth::Dice dice_;
  int last_ = 9;
};

}  // namespace

synth::Score composeBackgroundMusic() {
  LoopStyle style;
  style.tonicMidi = 60;  // C major
  style.bpm = 92;
  style.progression = {0, 4, 5, 3, 0, 4, 3, 4, 5, 3, 0, 4};  // I V vi IV | I V IV V | vi IV I V
  style.lead = Wave::Bell;
  style.leadGain = 0.22;
  style.seed = 0xb650;
  return LoopComposer(style).compose();
}

synth::Score composeSpinnerMusic() {
  LoopStyle style;
  style.tonicMidi = 57;  // A minor
  style.minor = true;
  style.bpm = 126;
  style.progression = {0, 5, 2, 6, 0, 5, 2, 6, 3, 5, 6, 4};  // i VI III VII ×2 | iv VI VII v
  style.lead = Wave::SoftSquare;
  style.leadGain = 0.12;
  style.hats = true;
  style.seed = 0x5b1a;
  return LoopComposer(style).compose();
}

}  // namespace sounds
