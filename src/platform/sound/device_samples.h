#pragma once
// A generated sound's samples in the form the audio device plays them, made
// on the spot or on a thread of its own (the music of the first screen,
// rendered while that screen is built so that its first frame does not
// wait for it).
#include <atomic>
#include <cstdint>
#include <stop_token>
#include <thread>
#include <vector>

#include "platform/sound/pcm.h"
#include "platform/sound/sound_library.h"

namespace platform {

// The samples resampled (linearly) to the device's rate and copied to each
// of its channels, so that the mixer can play them as they are.
std::vector<std::int16_t> deviceSamples(const Pcm& pcm, int frequency, int channels);

// Renders one generated sound's device samples on a thread started at once.
// The samples are handed over only when all of them are there, so the
// mixer never sees a buffer that is still being written. Destroying the
// job stops the rendering at the next tone and waits for the thread.
class BackgroundSamples {
 public:
  BackgroundSamples(SoundAssetPtr sound, int frequency, int channels);
  ~BackgroundSamples();
  BackgroundSamples(const BackgroundSamples&) = delete;
  BackgroundSamples& operator=(const BackgroundSamples&) = delete;

  const SoundAssetPtr& sound() const { return sound_; }
  bool ready() const { return ready_.load(std::memory_order_acquire); }
  // The finished samples; call only once ready() is true.
  std::vector<std::int16_t> take();

 private:
  void run(std::stop_token stop, synth::Score score, int frequency, int channels);

  SoundAssetPtr sound_;
  std::vector<std::int16_t> samples_;  // written by the thread until ready_
  std::atomic<bool> ready_{false};
  std::jthread thread_;  // last: starts once the rest is in place
};

}  // namespace platform
