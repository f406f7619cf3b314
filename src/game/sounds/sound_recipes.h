#pragma once
// The game's generated sounds, by name: the background music `bgsound`, the
// spinner game's music `music_ingame`, the hero voices `music1` …
// `music111` and the effect sounds the screens play. Each is composed from
// tones with fixed dice, so a name always gives the same samples. The game
// hands composeSound to the runtime's sound library at start-up
// (platform::setSoundRecipes), which plays these names from then on.
#include <optional>
#include <string_view>

#include "platform/sound/synth.h"

namespace sounds {

namespace synth = platform::synth;

inline constexpr int kHeroVoiceCount = 111;

// The score of a sound name (render it with synth::render); nullopt for a
// name the game has no sound for. Composing is cheap; rendering is not.
std::optional<synth::Score> composeSound(std::string_view name);

// The parts, for the dispatch and its tests.
synth::Score composeBackgroundMusic();      // bgsound: a calm major-key loop of about 31 s
synth::Score composeSpinnerMusic();         // music_ingame: a livelier minor-key loop of about 23 s
synth::Score composeHeroVoice(int heroId);  // 1 .. 111: a short cue, different for every hero
std::optional<synth::Score> composeEffect(std::string_view name);

// The hero ID of a voice name ("music7" -> 7); nullopt for any other name.
std::optional<int> heroVoiceId(std::string_view name);

}  // namespace sounds
