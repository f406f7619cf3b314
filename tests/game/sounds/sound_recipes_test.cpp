/*
 * Checks the composed sounds by what the screens need from them: a known length, a level below
 * clipping, voices that differ and strict name lookup. Recipes are reached directly through the
 * compose functions, or by name through platform::soundAsset, which relies on the recipes the
 * global GameSounds environment sets. Where samples matter, a score is rendered to PCM first,
 * while plain length checks read the score alone.
 */
#include "game/sounds/sound_recipes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/sound/sound_library.h"
#include "platform/system/log.h"

using namespace sounds;
using platform::Pcm;

TEST(SoundRecipesTest, RenderedLengthIsTheLengthChannelsAreTimedBy) {
  for (const char* name : {"bgsound", "music_ingame", "music42", "zcg"}) {
    platform::SoundAssetPtr asset = platform::soundAsset(name);
    const Pcm& pcm = *asset->pcm();
    EXPECT_DOUBLE_EQ(pcm.lengthMs(), asset->lengthMs()) << name;
  }
}

TEST(SoundRecipesTest, EveryHeroHasAVoiceOfItsOwn) {
  // Equal voices collapse into one entry of the set, so its size falls short of kHeroVoiceCount if
  // two heroes sound alike.
  std::set<std::vector<std::int16_t>> voices;
  for (int id = 1; id <= kHeroVoiceCount; ++id) {
    Pcm voice = synth::render(composeHeroVoice(id));
    EXPECT_GT(voice.lengthMs(), 200) << id;
    EXPECT_LT(voice.lengthMs(), 1500) << id;
    voices.insert(voice.samples);
  }
  EXPECT_EQ(voices.size(), static_cast<std::size_t>(kHeroVoiceCount));
  EXPECT_NE(platform::soundAsset("music1")->pcm()->samples, platform::soundAsset("music2")->pcm()->samples);
}

TEST(SoundRecipesTest, EverySoundTheScreensPlayHasARecipe) {
  const char* names[] = {"bgsound", "cgsound",       "chenggong",    "shibai", "didong",  "jingao",
                         "zcg",     "sfx_exit_open", "music_ingame", "music1", "music111"};
  platform::LogCapture log;
  for (const char* name : names) {
    auto score = composeSound(name);
    ASSERT_TRUE(score) << name;
    EXPECT_GT(score->lengthMs(), 100) << name;
  }
  // Checked before the unknown name is looked up, so that nothing logged for that name counts
  // here.
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FALSE(composeSound("no_such_sound"));
}

// Both loops must last between 20 and 40 seconds.
TEST(SoundRecipesTest, MusicLoopsLastLongEnoughToLoopPleasantly) {
  for (const synth::Score& loop : {composeBackgroundMusic(), composeSpinnerMusic()}) {
    EXPECT_GE(loop.lengthMs(), 20000);
    EXPECT_LE(loop.lengthMs(), 40000);
  }
}

TEST(SoundRecipesTest, GeneratedSoundsAreDeterministicAndNotClipped) {
  const Pcm a = synth::render(*composeSound("sfx_exit_open"));
  const Pcm b = synth::render(*composeSound("sfx_exit_open"));
  EXPECT_EQ(a.samples, b.samples);
  int loudest = 0;
  // Widened to int before abs, so a sample of -32768 counts as 32768 and fails the upper bound
  // too.
  for (std::int16_t s : a.samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
  EXPECT_GT(loudest, 16000);
  EXPECT_LT(loudest, 32767);
  EXPECT_EQ(a.samples.front(), 0);  // faded in and out: no click
  EXPECT_EQ(a.samples.back(), 0);
}

// The number must lie in 1 to 111 and be written without a leading zero or trailing letters. The
// prefix is case sensitive, and music_ingame must not pass for a hero's voice.
TEST(SoundRecipesTest, HeroVoiceNamesAreReadStrictly) {
  const std::pair<const char*, std::optional<int>> cases[] = {{"music1", 1},
                                                              {"music111", 111},
                                                              {"music0", std::nullopt},
                                                              {"music112", std::nullopt},
                                                              {"music07", std::nullopt},
                                                              {"music", std::nullopt},
                                                              {"music1a", std::nullopt},
                                                              {"music_ingame", std::nullopt},
                                                              {"Music1", std::nullopt}};
  for (auto [name, id] : cases) EXPECT_EQ(heroVoiceId(name), id) << name;
}
