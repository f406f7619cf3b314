#pragma once
// The backend without an audio device (headless runs, machines without
// sound): plays nothing, but each voice finishes when its playing time has
// passed on the time source it is given, so that anything waiting for a
// sound to complete (the music loop) behaves as with a device.
#include <functional>
#include <map>

#include "platform/sound/sound_backend.h"

namespace platform {

class SilentBackend : public SoundBackend {
 public:
  explicit SilentBackend(std::function<double()> nowMs);

  std::string_view name() const override { return "silent"; }
  VoiceId start(const SoundAssetPtr& sound, double startMs, int loops, double volume) override;
  void stop(VoiceId voice) override;
  void setVolume(VoiceId, double) override {}
  std::vector<VoiceId> takeFinished() override;

  // A voice that finishes after durationMs from now.
  VoiceId startTimed(double durationMs, VoiceId voice = nextVoiceId());
  bool empty() const { return endsAt_.empty(); }

 private:
  std::function<double()> nowMs_;
  std::map<VoiceId, double> endsAt_;
};

}  // namespace platform
