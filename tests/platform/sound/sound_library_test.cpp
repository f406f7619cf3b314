/*
 * Checks what the sound library gives for a name: a sound file from the asset folder if there is a
 * readable one, else the installed recipe's sound, else a placeholder. Recipes and the asset
 * folder are set for the whole program, so TestSounds and the file fixture undo their settings
 * when a test ends. The file tests build small WAV and Ogg files byte by byte, with known lengths.
 */
#include "platform/sound/sound_library.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "platform/sound/pcm_hash.h"
#include "platform/sound/sound.h"
#include "platform/sound/test_sounds.h"
#include "platform/store/temp_dir.h"
#include "platform/system/log.h"

using namespace platform;

TEST(SoundLibraryTest, SoundIsMadeOnceAndSharedByName) {
  soundtest::TestSounds sounds;
  SoundAssetPtr first = soundAsset("voice");
  // Pointers are compared, here and for the buffers below, so a second copy with equal samples
  // would fail.
  EXPECT_EQ(soundAsset("voice"), first);
  EXPECT_EQ(Sound("voice").asset(), first);
  auto samples = first->pcm();
  ASSERT_TRUE(samples);
  EXPECT_EQ(first->pcm(), samples);  // rendered once, the same buffer after
  EXPECT_EQ(Sound("voice").asset()->pcm(), samples);
}

TEST(SoundLibraryTest, RenderedLengthIsTheLengthChannelsAreTimedBy) {
  soundtest::TestSounds sounds;
  // Covers both sample rates: blip is 0.25 s at 44100, which is 11025 samples, while loop is made
  // at 22050 and must keep that rate.
  for (const auto& sound : soundtest::kTestSounds) {
    SoundAssetPtr asset = soundAsset(sound.name);
    EXPECT_DOUBLE_EQ(asset->pcm()->lengthMs(), asset->lengthMs()) << sound.name;
    EXPECT_EQ(asset->pcm()->sampleRate, sound.sampleRate) << sound.name;
  }
}

// The recipes a program installs give the generated sounds; new recipes
// replace the sounds made so far, and without any a name is the placeholder.
TEST(SoundLibraryTest, InstalledRecipesGiveTheGeneratedSounds) {
  // Taken while no recipes are installed, so this is the placeholder's length even though the name
  // is voice.
  const auto placeholderMs = soundAsset("voice")->lengthMs();
  setSoundRecipes([](std::string_view name) {
    return name == "voice" ? std::optional(synth::Score{2, {synth::note(0, 1, 60, 0.5, synth::Wave::Sine)}})
                           : std::nullopt;
  });
  // The length is the score's 2 s, not the note's 1 s. It also shows that the placeholder made for
  // voice above was not kept.
  EXPECT_DOUBLE_EQ(soundAsset("voice")->lengthMs(), 2000);
  EXPECT_DOUBLE_EQ(soundAsset("knock")->lengthMs(), placeholderMs);
  {
    soundtest::TestSounds sounds;
    EXPECT_DOUBLE_EQ(soundAsset("voice")->lengthMs(), 900);
    EXPECT_DOUBLE_EQ(soundAsset("knock")->lengthMs(), 400);
  }
  // TestSounds clears the recipes when it goes and does not bring back the ones before it, so this
  // is the placeholder again and not 2000.
  EXPECT_DOUBLE_EQ(soundAsset("voice")->lengthMs(), placeholderMs);
}

TEST(SoundLibraryTest, UnknownNameGivesAQuietPlaceholderAndOneDebugLine) {
  soundtest::TestSounds sounds;
  LogCapture log;
  SoundAssetPtr missing = soundAsset("no_such_sound");
  // The second request has to find the placeholder already made, or it would log a second line.
  soundAsset("no_such_sound");
  EXPECT_GT(missing->lengthMs(), 0);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("no_such_sound"));
}

TEST(SoundLibraryTest, PlaceholderKeepsItsSamples) {
  // The same hash stands in rendered_samples_test.cpp, where the placeholder's score is rendered
  // directly. If the placeholder changes on purpose, both have to be recorded again.
  EXPECT_EQ(soundtest::hashOf(*soundAsset("no_such_sound")->pcm()), 0xeb87bb09645197cdULL);
}

namespace {

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
  // Binary mode keeps newline bytes as they are. The stream is a temporary, so the file is closed
  // and complete when the statement ends.
  std::ofstream(file, std::ios::binary) << bytes;
}

// Lowest byte first: 300 at width 4 gives 2c 01 00 00. The width may be at most 8, as a shift by
// 64 bits or more is undefined.
std::string littleEndian(std::uint64_t v, int width) {
  std::string out;
  for (int i = 0; i < width; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  return out;
}

// A 16-bit stereo WAV header over `frames` frames of silence at `rate`.
std::string wavOf(std::uint32_t rate, std::uint32_t frames) {
  // A frame is two channels of 2 bytes. 11025 frames make 44100 bytes and, at a rate of 22050,
  // last 500 ms.
  const std::uint32_t data = frames * 4;
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the
  // data chunk's header make 36, plus the data.
  return "RIFF" + littleEndian(36 + data, 4) + "WAVEfmt " + littleEndian(16, 4) + littleEndian(1, 2) +
         littleEndian(2, 2) + littleEndian(rate, 4) + littleEndian(rate * 4, 4) + littleEndian(4, 2) +
         littleEndian(16, 2) + "data" + littleEndian(data, 4) + std::string(data, '\0');
}

// Builds a page with one segment, whose single size byte limits the packet to 254 bytes; 255 would
// mean that the packet goes on.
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
  // The length is the last granule over the rate: 88200 / 44100 is 2 s. The second packet is only
  // filler, not audio.
  return oggPage(0, id) + oggPage(samples, std::string(20, '\x55'));
}

class SoundFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    original_ = soundAssetDir();
    setSoundAssetDir(dir_.path());
  }
  // Runs before the members are destroyed, so the library has left the temporary folder by the
  // time dir_ goes.
  void TearDown() override { setSoundAssetDir(original_); }
  soundtest::TestSounds sounds_;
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
  // Both lengths differ from the generated ones, 700 ms for bell and 400 for knock, so a file that
  // was passed over would show.
  const Case cases[] = {
      {"bell", ".wav", wavOf(22050, 11025), 500},
      {"knock", ".ogg", vorbisOf(44100, 88200), 2000},
  };
  for (const Case& c : cases) {
    writeBytes(dir_.path() / (std::string(c.name) + c.ext), c.bytes);
    SoundAssetPtr asset = soundAsset(c.name);
    EXPECT_DOUBLE_EQ(asset->lengthMs(), c.lengthMs) << c.name;
    EXPECT_EQ(asset->file().filename(), std::string(c.name) + c.ext);
    // An asset backed by a file has no rendered buffer, so callers must be ready for null here.
    EXPECT_EQ(asset->pcm(), nullptr);
  }
}

TEST_F(SoundFileTest, UnreadableSoundFileFallsBackToTheGeneratedSound) {
  writeBytes(dir_.path() / "blip.wav", "RIFF-not-really");
  LogCapture log;
  SoundAssetPtr asset = soundAsset("blip");
  EXPECT_TRUE(asset->file().empty());
  // The expected length comes straight from the recipe, 250 ms, without going through the library.
  EXPECT_DOUBLE_EQ(asset->lengthMs(), soundtest::testSound("blip")->lengthMs());
  EXPECT_TRUE(log.contains("blip.wav"));
}
