/*
 * Puts a backend behind the single SoundEngine, either a real device or a silent one, and forwards
 * the other public calls to that engine.
 */
#include "platform/sound/sound_system.h"

#include <memory>
#include <string>

#include "platform/sound/mixer_backend.h"
#include "platform/sound/silent_backend.h"
#include "platform/sound/sound_engine.h"
#include "platform/system/log.h"

namespace platform {

namespace {

std::unique_ptr<SoundBackend> silentBackend() {
  // The clock is read through the engine at each call, so the backend follows whatever time source
  // the engine holds at that moment.
  return std::make_unique<SilentBackend>([] { return SoundEngine::instance().nowMs(); });
}

std::unique_ptr<SoundBackend> deviceOrSilent() {
  std::string whyNot;
  if (auto mixer = MixerBackend::open([] { return SoundEngine::instance().nowMs(); }, &whyNot)) return mixer;
  debugLog("sound: no audio device (", whyNot.empty() ? "unknown reason" : whyNot, "); the game runs silent");
  return silentBackend();
}

}  // namespace

void initSound(SoundOptions options) {
  SoundEngine& engine = SoundEngine::instance();
  engine.use(nullptr);  // closes a device opened before, so it can open again
  // Set before the new backend is made, so that one goes by the new clock from its first reading.
  engine.setTimeSource(std::move(options.nowMs));
  engine.use(options.headless ? silentBackend() : deviceOrSilent());
}

void shutdownSound() { SoundEngine::instance().use(silentBackend()); }

void pumpSoundEvents() { SoundEngine::instance().pump(); }

void prepareSound(std::string_view name) { SoundEngine::instance().prepare(name); }

std::string_view soundBackendName() { return SoundEngine::instance().backendName(); }

int playingSoundCount() { return SoundEngine::instance().playingCount(); }

}  // namespace platform
