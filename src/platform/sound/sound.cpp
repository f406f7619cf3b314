/*
 * Resolves a name to its shared asset and passes playback to SoundEngine, after noting the name in
 * the newest capture.
 */
#include "platform/sound/sound.h"

#include "platform/sound/sound_engine.h"

#include <algorithm>

namespace platform {

namespace {
SoundPlayCapture* currentCapture = nullptr;
}

// Captures must be destroyed in reverse order of creation, or currentCapture would be set to one
// that is gone.
SoundPlayCapture::SoundPlayCapture() : outer_(currentCapture) { currentCapture = this; }
SoundPlayCapture::~SoundPlayCapture() { currentCapture = outer_; }

int SoundPlayCapture::count(std::string_view name) const {
  return static_cast<int>(std::count(names_.begin(), names_.end(), name));
}

const SoundAssetPtr& Sound::asset() const {
  // Once resolved, this Sound keeps its asset even if the library is cleared.
  if (!asset_) asset_ = soundAsset(name_);
  return asset_;
}

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops) const {
  if (currentCapture) currentCapture->names_.push_back(name_);
  return SoundEngine::instance().play(asset(), startMs, loops);
}

double Sound::lengthMs() const { return asset()->lengthMs(); }

}  // namespace platform
