#pragma once
// The backend that plays through the audio device with SDL_mixer. Each
// voice gets a mixer channel of its own; the mixer reports a finished
// channel on its audio thread, so the report is queued and handed out by
// takeFinished() on the main thread. A voice that cannot be played (no
// channel left, a sound the device cannot decode) is timed silently instead,
// so that its completion still arrives. A sound being prepared is rendered
// on a thread of its own; a voice of it started before it is ready waits,
// and begins on the first tick after its samples are all there.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sound/device_samples.h"
#include "platform/sound/silent_backend.h"
#include "platform/sound/sound_backend.h"

struct Mix_Chunk;

namespace platform {

class MixerBackend : public SoundBackend {
 public:
  // Opens the audio device; null (and the reason in *whyNot) when there is
  // none. One mixer backend at a time.
  static std::unique_ptr<MixerBackend> open(std::function<double()> nowMs, std::string* whyNot);
  ~MixerBackend() override;
  MixerBackend(const MixerBackend&) = delete;
  MixerBackend& operator=(const MixerBackend&) = delete;

  std::string_view name() const override { return "sdl-mixer"; }
  VoiceId start(const SoundAssetPtr& sound, double startMs, int loops, double volume) override;
  void stop(VoiceId voice) override;
  void setVolume(VoiceId voice, double volume) override;
  std::vector<VoiceId> takeFinished() override;
  void prepare(std::string_view name) override;
  void startReadyVoices() override;

  // Whether a prepared sound is still being rendered.
  bool preparing() const { return !background_.empty(); }

 private:
  explicit MixerBackend(std::function<double()> nowMs);

  struct Playing {
    VoiceId voice = 0;
    Mix_Chunk* part = nullptr;  // the tail of the sound from its start offset; owned
    bool stopped = false;
  };
  struct Loaded {
    SoundAssetPtr sound;
    Mix_Chunk* chunk = nullptr;
    std::vector<std::int16_t> samples;  // a generated sound's samples in the device's form, under the chunk
  };

  // A voice started before its prepared sound was ready.
  struct Waiting {
    VoiceId voice = 0;
    SoundAssetPtr sound;
    double startMs = 0;
    int loops = 0;
    double volume = 1;
  };

  VoiceId play(VoiceId voice, const SoundAssetPtr& sound, double startMs, int loops, double volume);
  Mix_Chunk* chunkOf(const SoundAssetPtr& sound);
  Mix_Chunk* keep(const SoundAssetPtr& sound, std::vector<std::int16_t> samples);
  Mix_Chunk* keep(Loaded loaded);
  void adoptReadySamples();
  bool stillRendering(const SoundAsset* sound) const;
  Waiting* waitingOf(VoiceId voice);
  Mix_Chunk* tailOf(Mix_Chunk* whole, double startMs);
  int freeChannel();
  std::optional<int> channelOf(VoiceId voice) const;
  void release(Playing& playing);

  SilentBackend fallback_;
  std::vector<std::optional<Playing>> channels_;
  std::map<const SoundAsset*, Loaded> loaded_;
  int bytesPerFrame_ = 4;
  int frequency_ = 44100;
  int channelCount_ = 2;
  std::vector<Waiting> waiting_;
  std::vector<std::unique_ptr<BackgroundSamples>> background_;
};

}  // namespace platform
