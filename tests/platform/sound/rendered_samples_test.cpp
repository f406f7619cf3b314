// The generated sounds, sample for sample: a hash of the rendered PCM of a
// few sounds of every kind, recorded from the renderer as it sounds today.
// Any change to the synthesiser that moves a single sample shows up here.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/sound/device_samples.h"
#include "platform/sound/sound_recipes.h"
#include "platform/sound/synth.h"

using namespace platform;

namespace {

// FNV-1a over the rate, the count and every sample.
std::uint64_t hashOf(int rate, const std::vector<std::int16_t>& samples) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  auto mix = [&h](std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
      h ^= (value >> (8 * i)) & 0xff;
      h *= 0x100000001b3ULL;
    }
  };
  mix(static_cast<std::uint64_t>(rate), 4);
  mix(samples.size(), 8);
  for (std::int16_t s : samples) mix(static_cast<std::uint16_t>(s), 2);
  return h;
}

std::uint64_t hashOf(const Pcm& pcm) { return hashOf(pcm.sampleRate, pcm.samples); }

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
    {"no_such_sound", 0xeb87bb09645197cdULL},  // the placeholder
};

}  // namespace

TEST(RenderedSamplesTest, GeneratedSoundsKeepTheirSamples) {
  for (const Recorded& sound : kRecorded) {
    const synth::Score score = composeSound(sound.name).value_or(composePlaceholder());
    EXPECT_EQ(hashOf(synth::render(score)), sound.hash) << std::hex << sound.name;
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
    const Pcm pcm = synth::render(*composeSound(d.name));
    EXPECT_EQ(hashOf(d.rate, deviceSamples(pcm, d.rate, d.channels)), d.hash) << d.name << " " << d.rate;
  }
}
