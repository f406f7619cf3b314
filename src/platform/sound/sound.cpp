#include "platform/sound/sound.h"

#include "platform/sound/sound_engine.h"

namespace platform {

const SoundAssetPtr& Sound::asset() const {
  if (!asset_) asset_ = soundAsset(name_);
  return asset_;
}

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops) const {
  return SoundEngine::instance().play(asset(), startMs, loops);
}

double Sound::lengthMs() const { return asset()->lengthMs(); }

}  // namespace platform
