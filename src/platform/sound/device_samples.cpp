/*
 * Converts mono samples to the device's rate and channel layout, either directly through
 * deviceSamples() or in BackgroundSamples, whose thread renders a score first and then makes the
 * same conversion. The owner polls ready() and then moves the result out with take().
 */
#include "platform/sound/device_samples.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

std::vector<std::int16_t> deviceSamples(const Pcm& pcm, int frequency, int channels) {
  const std::size_t in = pcm.samples.size();
  if (in == 0 || pcm.sampleRate <= 0) return {};
  // Source samples per output frame: 22050 Hz played at 44100 gives 0.5, so 100 samples become 200
  // frames and frame 3 reads at 1.5, midway between samples 1 and 2.
  const double step = static_cast<double>(pcm.sampleRate) / frequency;
  const auto frames = static_cast<std::size_t>(static_cast<double>(in) / step);
  const auto perFrame = static_cast<std::size_t>(channels);
  std::vector<std::int16_t> out(frames * perFrame);
  std::int16_t* to = out.data();
  for (std::size_t f = 0; f < frames; ++f, to += perFrame) {
    const double at = static_cast<double>(f) * step;
    const auto i = static_cast<std::size_t>(at);
    const double w = at - static_cast<double>(i);
    // After the last sample the blend runs towards silence.
    const double next = i + 1 < in ? pcm.samples[i + 1] : 0;
    const auto value = static_cast<std::int16_t>(std::lround(pcm.samples[i] * (1 - w) + next * w));
    std::fill_n(to, perFrame, value);
  }
  return out;
}

// The sound must have a score, as it is dereferenced unchecked; the thread works on its own copy.
BackgroundSamples::BackgroundSamples(SoundAssetPtr sound, int frequency, int channels)
    : sound_(std::move(sound)),
      thread_([this](std::stop_token stop, synth::Score score, int f, int c) { run(stop, std::move(score), f, c); },
              *sound_->score(), frequency, channels) {}

BackgroundSamples::~BackgroundSamples() {
  thread_.request_stop();
  if (thread_.joinable()) thread_.join();
}

void BackgroundSamples::run(std::stop_token stop, synth::Score score, int frequency, int channels) {
  std::optional<Pcm> pcm = synth::renderUnlessStopped(score, stop);
  if (!pcm) return;
  samples_ = deviceSamples(*pcm, frequency, channels);
  // Pairs with the acquire in ready(): whoever reads true also sees samples_ complete. A stopped
  // render never gets here.
  ready_.store(true, std::memory_order_release);
}

std::vector<std::int16_t> BackgroundSamples::take() { return std::exchange(samples_, {}); }

}  // namespace platform
