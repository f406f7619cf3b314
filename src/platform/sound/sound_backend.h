#pragma once
// What plays the sounds: the audio device through SDL_mixer, or nothing at
// all (the silent backend, which keeps the time that each sound would take
// so that completions still arrive). A backend plays voices and reports the
// ones that finished; SoundChannel and the event delivery sit above it.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/sound/sound_library.h"

namespace platform {

using VoiceId = std::uint64_t;  // never 0

// A fresh voice identity, unique for the run across backends.
VoiceId nextVoiceId();

// How long a voice plays: from startMs to the end of the sound, then loops
// more passes from startMs again. Never negative.
double voiceDurationMs(double soundLengthMs, double startMs, int loops);

class SoundBackend {
 public:
  virtual ~SoundBackend() = default;
  virtual std::string_view name() const = 0;

  // Starts playing; startMs is not negative and loops not below 0, volume
  // in 0..1. Always gives a voice: one that cannot be heard is still timed.
  virtual VoiceId start(const SoundAssetPtr& sound, double startMs, int loops, double volume) = 0;
  // A stopped voice never shows up as finished.
  virtual void stop(VoiceId voice) = 0;
  virtual void setVolume(VoiceId voice, double volume) = 0;
  // The voices that finished since the last call, in the order they
  // finished. Called on the main thread only.
  virtual std::vector<VoiceId> takeFinished() = 0;

  // Gets the library's sound of that name ready to play ahead of its first
  // use, where that costs the caller nothing; a backend that plays nothing
  // aloud ignores it.
  virtual void prepare(std::string_view /*name*/) {}
  // Starts the voices that waited for a prepared sound that is ready now.
  // Called on the main thread once a tick, before takeFinished().
  virtual void startReadyVoices() {}
};

}  // namespace platform
