#include "platform/sound/sound_library.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/sound/sound.h"
#include "platform/sound/sound_recipes.h"
#include "platform/store/temp_dir.h"
#include "platform/system/log.h"

using namespace platform;

TEST(SoundLibraryTest, SoundIsMadeOnceAndSharedByName) {
  SoundAssetPtr first = soundAsset("music1");
  EXPECT_EQ(soundAsset("music1"), first);
  EXPECT_EQ(Sound("music1").asset(), first);
  auto samples = first->pcm();
  ASSERT_TRUE(samples);
  EXPECT_EQ(first->pcm(), samples);  // rendered once, the same buffer after
  EXPECT_EQ(Sound("music1").asset()->pcm(), samples);
}

TEST(SoundLibraryTest, RenderedLengthIsTheLengthChannelsAreTimedBy) {
  for (const char* name : {"bgsound", "music_ingame", "music42", "zcg"}) {
    SoundAssetPtr asset = soundAsset(name);
    const Pcm& pcm = *asset->pcm();
    EXPECT_DOUBLE_EQ(pcm.lengthMs(), asset->lengthMs()) << name;
  }
}

TEST(SoundLibraryTest, EveryHeroHasAVoiceOfItsOwn) {
  std::set<std::vector<std::int16_t>> voices;
  for (int id = 1; id <= kHeroVoiceCount; ++id) {
    Pcm voice = synth::render(composeHeroVoice(id));
    EXPECT_GT(voice.lengthMs(), 200) << id;
    EXPECT_LT(voice.lengthMs(), 1500) << id;
    voices.insert(voice.samples);
  }
  EXPECT_EQ(voices.size(), static_cast<std::size_t>(kHeroVoiceCount));
  EXPECT_NE(soundAsset("music1")->pcm()->samples, soundAsset("music2")->pcm()->samples);
}

TEST(SoundLibraryTest, EverySoundTheScreensPlayIsInTheLibrary) {
  const char* names[] = {"bgsound", "cgsound",       "chenggong",    "shibai", "didong",  "jingao",
                         "zcg",     "sfx_exit_open", "music_ingame", "music1", "music111"};
  LogCapture log;
  for (const char* name : names) {
    auto score = composeSound(name);
    ASSERT_TRUE(score) << name;
    EXPECT_GT(score->lengthMs(), 100) << name;
  }
  EXPECT_TRUE(log.lines().empty());
}

TEST(SoundLibraryTest, MusicLoopsLastLongEnoughToLoopPleasantly) {
  for (const synth::Score& loop : {composeBackgroundMusic(), composeSpinnerMusic()}) {
    EXPECT_GE(loop.lengthMs(), 20000);
    EXPECT_LE(loop.lengthMs(), 40000);
  }
}

TEST(SoundLibraryTest, GeneratedSoundsAreDeterministicAndNotClipped) {
  const Pcm a = synth::render(*composeSound("sfx_exit_open"));
  const Pcm b = synth::render(*composeSound("sfx_exit_open"));
  EXPECT_EQ(a.samples, b.samples);
  int loudest = 0;
  for (std::int16_t s : a.samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
  EXPECT_GT(loudest, 16000);
  EXPECT_LT(loudest, 32767);
  EXPECT_EQ(a.samples.front(), 0);  // faded in and out: no click
  EXPECT_EQ(a.samples.back(), 0);
}

TEST(SoundLibraryTest, UnknownNameGivesAQuietPlaceholderAndOneDebugLine) {
  LogCapture log;
  SoundAssetPtr missing = soundAsset("no_such_sound");
  soundAsset("no_such_sound");
  EXPECT_GT(missing->lengthMs(), 0);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("no_such_sound"));
}

TEST(SoundLibraryTest, HeroVoiceNamesAreReadStrictly) {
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

namespace {

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

std::string littleEndian(std::uint64_t v, int width) {
  std::string out;
  for (int i = 0; i < width; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  return out;
}

// A 16-bit stereo WAV header over `frames` frames of silence at `rate`.
std::string wavOf(std::uint32_t rate, std::uint32_t frames) {
  const std::uint32_t data = frames * 4;
  return "RIFF" + littleEndian(36 + data, 4) + "WAVEfmt " + littleEndian(16, 4) + littleEndian(1, 2) +
         littleEndian(2, 2) + littleEndian(rate, 4) + littleEndian(rate * 4, 4) + littleEndian(4, 2) +
         littleEndian(16, 2) + "data" + littleEndian(data, 4) + std::string(data, '\0');
}

std::string oggPage(std::uint64_t granule, const std::string& packet) {
  return "OggS" + std::string(1, '\0') + std::string(1, '\x02') + littleEndian(granule, 8) + littleEndian(7, 4) +
         littleEndian(0, 4) + littleEndian(0, 4) + std::string(1, '\x01') +
         std::string(1, static_cast<char>(packet.size())) + packet;
}

// Two pages: the Vorbis identification header, and a last page whose
// granule position says how many samples the stream holds.
std::string vorbisOf(std::uint32_t rate, std::uint64_t samples) {
  const std::string id = std::string("\x01vorbis", 7) + littleEndian(0, 4) + std::string(1, '\x02') +
                         littleEndian(rate, 4) + std::string(13, '\0');
  return oggPage(0, id) + oggPage(samples, std::string(20, '\x55'));
}

class SoundFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    original_ = soundAssetDir();
    setSoundAssetDir(dir_.path());
  }
  void TearDown() override { setSoundAssetDir(original_); }
  platform::testing::TempDir dir_;
  std::filesystem::path original_;
};

}  // namespace

TEST_F(SoundFileTest, SoundFileIsUsedInPlaceOfTheGeneratedSound) {
  struct Case {
    const char* name;
    const char* ext;
    std::string bytes;
    double lengthMs;
  };
  const Case cases[] = {
      {"cgsound", ".wav", wavOf(22050, 11025), 500},
      {"shibai", ".ogg", vorbisOf(44100, 88200), 2000},
  };
  for (const Case& c : cases) {
    writeBytes(dir_.path() / (std::string(c.name) + c.ext), c.bytes);
    SoundAssetPtr asset = soundAsset(c.name);
    EXPECT_DOUBLE_EQ(asset->lengthMs(), c.lengthMs) << c.name;
    EXPECT_EQ(asset->file().filename(), std::string(c.name) + c.ext);
    EXPECT_EQ(asset->pcm(), nullptr);
  }
}

TEST_F(SoundFileTest, UnreadableSoundFileFallsBackToTheGeneratedSound) {
  writeBytes(dir_.path() / "didong.wav", "RIFF-not-really");
  LogCapture log;
  SoundAssetPtr asset = soundAsset("didong");
  EXPECT_TRUE(asset->file().empty());
  EXPECT_DOUBLE_EQ(asset->lengthMs(), composeSound("didong")->lengthMs());
  EXPECT_TRUE(log.contains("didong.wav"));
}
