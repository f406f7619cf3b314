// The effect sounds of the screens, and the dispatch from a sound name to
// its generated sound.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/sounds/sound_recipes.h"
#include "platform/sound/synth.h"

namespace sounds {

namespace {

using synth::Envelope;
using synth::note;
using synth::Tone;
using synth::Wave;

synth::Score score(double lengthS, std::vector<Tone> tones, double peak = 0.7) {
  return synth::Score{lengthS, std::move(tones), peak, 1};
}

constexpr Envelope kStruck{0.004, 0.1, 0.5, 0.35, 4};
constexpr Envelope kSoft{0.01, 0.08, 0.7, 0.15, 0};

// A two-note chime: a piece fits, the level map opens.
synth::Score chime() {
  return score(0.65, {note(0, 0.08, 88, 0.5, Wave::Bell, kStruck), note(0.09, 0.15, 95, 0.45, Wave::Bell, kStruck)});
}

// A rising arpeggio: a right answer.
synth::Score success() {
  std::vector<Tone> tones;
  const double notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i)
    tones.push_back(note(0.08 * i, i == 3 ? 0.3 : 0.07, notes[i], 0.45, Wave::Pluck, kStruck));
  tones.push_back(note(0.24, 0.3, 84, 0.2, Wave::Bell, kStruck));
  return score(0.9, tones);
}

// Two falling tones that sag at the end: a wrong answer, a failed call.
synth::Score failure() {
  Tone first = note(0, 0.14, 67, 0.45, Wave::Triangle, kSoft);
  Tone second = note(0.17, 0.3, 63, 0.45, Wave::Triangle, kSoft);
  second.glideToHz = synth::midiToHz(61);
  second.glideTimeS = 0.25;
  second.vibratoHz = 5;
  second.vibratoDepth = 0.01;
  return score(0.7, {first, second});
}

// A water drop: a tap on the level map.
synth::Score drop() {
  Tone fall = note(0, 0.05, 0, 0.5, Wave::Sine, {0.002, 0.03, 0.6, 0.08, 0});
  fall.freqHz = 1400;
  fall.glideToHz = 500;
  fall.glideTimeS = 0.03;
  return score(0.22, {fall, note(0.01, 0.03, 86, 0.12, Wave::Bell, kStruck)});
}

// Two short beeps: the level timer is running out.
synth::Score warning() {
  constexpr Envelope beep{0.005, 0.02, 0.8, 0.03, 0};
  return score(0.3,
               {note(0, 0.07, 81, 0.35, Wave::SoftSquare, beep), note(0.12, 0.07, 81, 0.35, Wave::SoftSquare, beep)});
}

// A quick major arpeggio with a held chord: a won spin.
synth::Score win() {
  std::vector<Tone> tones;
  const double notes[] = {79, 83, 86, 91};
  for (int i = 0; i < 4; ++i) tones.push_back(note(0.07 * i, 0.06, notes[i], 0.4, Wave::Bell, kStruck));
  for (double n : {67.0, 71.0, 74.0})
    tones.push_back(note(0.28, 0.45, n, 0.18, Wave::Triangle, {0.03, 0.1, 0.7, 0.3, 0}));
  return score(1.1, tones);
}

// A sparkling run up the pentatonic scale into a full chord: a big win.
synth::Score bigWin() {
  std::vector<Tone> tones;
  const double run[] = {84, 86, 88, 91, 93, 96, 98, 100};
  for (int i = 0; i < 8; ++i) tones.push_back(note(0.045 * i, 0.04, run[i], 0.3, Wave::Bell, kStruck));
  for (double n : {60.0, 64.0, 67.0, 72.0})
    tones.push_back(note(0.36, 0.6, n, 0.17, Wave::Triangle, {0.04, 0.15, 0.7, 0.35, 0}));
  return score(1.45, tones);
}

const std::map<std::string, std::function<synth::Score()>, std::less<>>& effects() {
  static const std::map<std::string, std::function<synth::Score()>, std::less<>> kEffects{
      {"cgsound", chime},  {"chenggong", success}, {"shibai", failure},       {"didong", drop},
      {"jingao", warning}, {"zcg", win},           {"sfx_exit_open", bigWin},
  };
  return kEffects;
}

}  // namespace

std::optional<synth::Score> composeEffect(std::string_view name) {
  auto it = effects().find(name);
  if (it == effects().end()) return std::nullopt;
  return it->second();
}

std::optional<synth::Score> composeSound(std::string_view name) {
  if (name == "bgsound") return composeBackgroundMusic();
  if (name == "music_ingame") return composeSpinnerMusic();
  if (auto id = heroVoiceId(name)) return composeHeroVoice(*id);
  return composeEffect(name);
}

}  // namespace sounds
