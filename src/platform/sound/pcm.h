#pragma once
// Decoded sound: mono 16-bit samples at a fixed rate. Generated sounds are
// made in this form; the audio device converts it to its own format.
#include <cstdint>
#include <vector>

namespace platform {

struct Pcm {
  static constexpr int kDefaultRate = 44100;

  int sampleRate = kDefaultRate;
  std::vector<std::int16_t> samples;

  double lengthMs() const { return sampleRate > 0 ? 1000.0 * static_cast<double>(samples.size()) / sampleRate : 0; }
};

}  // namespace platform
