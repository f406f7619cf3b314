#pragma once
// The one sound engine of the process: the backend in use, the time source
// and the channels that are playing. Sound, SoundChannel and the functions
// of sound_system.h go through it; nothing else needs it.
#include <functional>
#include <map>
#include <memory>

#include "platform/sound/sound_backend.h"
#include "platform/sound/sound_channel.h"

namespace platform {

class SoundEngine {
 public:
  static SoundEngine& instance();

  // Puts a backend in place; the channels of the old one end without completing.
  void use(std::unique_ptr<SoundBackend> backend);
  void setTimeSource(std::function<double()> nowMs);
  double nowMs() const;

  std::shared_ptr<SoundChannel> play(const SoundAssetPtr& sound, double startMs, int loops);
  void stop(SoundChannel& channel);
  void setVolume(SoundChannel& channel, double volume);
  void pump();
  void prepare(std::string_view name);

  std::string_view backendName();
  int playingCount() const { return static_cast<int>(live_.size()); }

 private:
  SoundEngine() = default;
  SoundBackend& backend();
  void endAll();

  std::unique_ptr<SoundBackend> backend_;
  std::function<double()> nowMs_;
  std::map<VoiceId, std::shared_ptr<SoundChannel>> live_;
};

}  // namespace platform
