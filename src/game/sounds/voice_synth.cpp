// Hero voices: a short cue per hero. Every hero ID picks its own mix of a
// timbre (4 kinds), a melodic figure (7 kinds) and a register (4 kinds), so
// no two of the 111 heroes sound alike; a tempo that varies with the ID
// spreads them further.
#include <algorithm>
#include <array>
#include <vector>

#include "game/sounds/sound_recipes.h"
#include "platform/sound/synth.h"

namespace sounds {

namespace {

using synth::Tone;
using synth::Wave;

struct FigureNote {
  double length;  // in figure units
  int degree;     // step of the pentatonic scale from the register's base
};
using Figure = std::vector<FigureNote>;

const std::array<Figure, 7>& figures() {
  static const std::array<Figure, 7> kFigures{{
      {{1, 0}, {1, 2}, {2, 4}},                // rising
      {{1, 4}, {1, 2}, {2, 0}},                // falling
      {{1, 0}, {3, 4}},                        // leap up
      {{0.5, 0}, {0.5, 0}, {1, 3}, {2, 5}},    // call
      {{1, 0}, {1, 5}, {1, 3}, {2, 7}},        // wide
      {{1, 4}, {1, 0}, {2, 4}},                // swing
      {{0.5, 0}, {0.5, 1}, {0.5, 2}, {2, 4}},  // run
  }};
  return kFigures;
}

constexpr std::array<int, 5> kPentatonic{0, 2, 4, 7, 9};

double pentatonicMidi(int base, int degree) {
  int octave = degree / 5;
  return base + 12 * octave + kPentatonic[static_cast<std::size_t>(degree % 5)];
}

struct VoiceTimbre {
  Wave wave;
  synth::Envelope env;
  double vibratoDepth;
  bool scoop;  // each note slides up into its pitch
};

const std::array<VoiceTimbre, 4>& timbres() {
  static const std::array<VoiceTimbre, 4> kTimbres{{
      {Wave::Bell, {0.005, 0.1, 0.5, 0.3, 3}, 0, false},
      {Wave::Pluck, {0.005, 0.08, 0.5, 0.2, 4}, 0, false},
      {Wave::SoftSquare, {0.02, 0.06, 0.7, 0.15, 0}, 0.012, false},
      {Wave::Triangle, {0.015, 0.05, 0.8, 0.15, 0}, 0.006, true},
  }};
  return kTimbres;
}

}  // namespace

synth::Score composeHeroVoice(int heroId) {
  const int k = std::clamp(heroId, 1, kHeroVoiceCount) - 1;
  const VoiceTimbre& timbre = timbres()[static_cast<std::size_t>(k % 4)];
  const Figure& figure = figures()[static_cast<std::size_t>((k / 4) % 7)];
  const int base = 60 + 5 * (k / 28);                       // C4, F4, A#4, D#5
  const double unitS = 0.075 + 0.015 * ((heroId * 3) % 5);  // 75 .. 135 ms

  synth::Score score;
  score.peak = 0.7;
  double at = 0;
  for (const FigureNote& n : figure) {
    Tone t = synth::note(at, 0.85 * n.length * unitS, pentatonicMidi(base, n.degree), 0.5, timbre.wave, timbre.env);
    if (timbre.scoop) {
      t.glideToHz = t.freqHz;
      t.freqHz *= 0.94;
      t.glideTimeS = 0.03;
    }
    t.vibratoHz = 6;
    t.vibratoDepth = timbre.vibratoDepth;
    score.tones.push_back(t);
    at += n.length * unitS;
  }
  score.lengthS = at + timbre.env.releaseS + 0.05;
  return score;
}

std::optional<int> heroVoiceId(std::string_view name) {
  constexpr std::string_view kPrefix = "music";
  if (!name.starts_with(kPrefix) || name.size() == kPrefix.size() || name.size() > kPrefix.size() + 3)
    return std::nullopt;
  int id = 0;
  for (char c : name.substr(kPrefix.size())) {
    if (c < '0' || c > '9') return std::nullopt;
    id = id * 10 + (c - '0');
  }
  if (name[kPrefix.size()] == '0' || id < 1 || id > kHeroVoiceCount) return std::nullopt;
  return id;
}

}  // namespace sounds
