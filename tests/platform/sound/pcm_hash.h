#pragma once
// A fingerprint of rendered samples, for tests that hold sounds to the
// samples they were recorded with: any change that moves a single sample
// changes it.
#include <cstdint>
#include <vector>

#include "platform/sound/pcm.h"

namespace soundtest {

// FNV-1a over the rate, the count and every sample.
inline std::uint64_t hashOf(int rate, const std::vector<std::int16_t>& samples) {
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

inline std::uint64_t hashOf(const platform::Pcm& pcm) { return hashOf(pcm.sampleRate, pcm.samples); }

}  // namespace soundtest
