// The game's generated sounds, sample for sample: a hash of the rendered PCM
// of a few sounds of every kind, recorded from the renderer as it sounds
// today. Any change to the synthesiser or a recipe that moves a single
// sample shows up here.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/sounds/sound_recipes.h"
#include "platform/sound/device_samples.h"
#include "platform/sound/pcm_hash.h"
#include "platform/sound/synth.h"

using namespace sounds;
using soundtest::hashOf;

namespace {

struct Recorded {
  const char* name;
  std::uint64_t hash;
};

constexpr Recorded kRecorded[] = {
    {"bgsound", 0x951e1acc0eff5b06ULL},
    {"music_ingame", 0x44ea28231ac66724ULL},
    {"music1", 0x38d0fa56d0eb5ca9ULL},
    {"music42", 0x65e1a36653b8829aULL},
    {"music111", 0x3a7f8bc5fb108756ULL},
    {"cgsound", 0x62b032fc6e55130aULL},
    {"zcg", 0xa45e3acd9e221768ULL},
    {"sfx_exit_open", 0x02f22155a490acc1ULL},
};

}  // namespace

TEST(RenderedSamplesTest, GeneratedSoundsKeepTheirSamples) {
  for (const Recorded& sound : kRecorded) {
    const auto score = composeSound(sound.name);
    ASSERT_TRUE(score) << sound.name;
    EXPECT_EQ(hashOf(synth::render(*score)), sound.hash) << std::hex << sound.name;
  }
}

// What the audio device is handed: the samples resampled to its rate and
// copied to each of its channels.
TEST(RenderedSamplesTest, DeviceSamplesKeepTheirSamples) {
  struct Device {
    const char* name;
    int rate;
    int channels;
    std::uint64_t hash;
  };
  constexpr Device kDevices[] = {
      {"bgsound", 44100, 2, 0x51259d951f31896cULL},
      {"music1", 48000, 1, 0x272399fc4e766902ULL},
      {"cgsound", 22050, 2, 0x2a8520f181300e5cULL},
  };
  for (const Device& d : kDevices) {
    const platform::Pcm pcm = synth::render(*composeSound(d.name));
    EXPECT_EQ(hashOf(d.rate, platform::deviceSamples(pcm, d.rate, d.channels)), d.hash) << d.name << " " << d.rate;
  }
}
