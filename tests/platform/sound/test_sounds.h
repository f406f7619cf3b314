#pragma once
// The sounds the runtime's tests play, given to the sound library the way
// the game gives its own: a plain tone a name, each of its own length, and
// one long loop at half the usual rate, as music is made.
#include <algorithm>
#include <optional>
#include <string_view>

#include "platform/sound/sound_library.h"
#include "platform/sound/synth.h"

namespace soundtest {

struct TestSound {
  std::string_view name;
  double lengthS;
  double midi;
  int sampleRate;
};

inline constexpr TestSound kTestSounds[] = {
    {"blip", 0.25, 84, 44100},  {"knock", 0.4, 60, 44100}, {"bell", 0.7, 79, 44100},
    {"voice", 0.9, 67, 44100},  {"loop", 30, 57, 22050},
};

inline std::optional<platform::synth::Score> testSound(std::string_view name) {
  using namespace platform::synth;
  for (const TestSound& s : kTestSounds) {
    if (s.name != name) continue;
    Score score;
    score.lengthS = s.lengthS;
    score.sampleRate = s.sampleRate;
    // A tone a second: the loop takes a while to render, as music does.
    const double holdS = std::min(0.5, s.lengthS / 2);
    for (double at = 0; at < s.lengthS; at += 1)
      score.tones.push_back(note(at, holdS, s.midi, 0.5, Wave::Triangle, {0.01, 0.05, 0.7, 0.1, 0}));
    return score;
  }
  return std::nullopt;
}

// While alive, the library plays the test sounds.
class TestSounds {
 public:
  TestSounds() { platform::setSoundRecipes(testSound); }
  ~TestSounds() { platform::setSoundRecipes({}); }
  TestSounds(const TestSounds&) = delete;
  TestSounds& operator=(const TestSounds&) = delete;
};

}  // namespace soundtest
