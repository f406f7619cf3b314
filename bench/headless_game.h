#pragma once
// The game as `cardleague --headless` brings it up inside a benchmark, and
// its take-down between benchmarks.
#include <filesystem>

#include "game/shell/boot.h"
#include "platform/ads/advert_service.h"
#include "platform/display/stage.h"
#include "platform/runtime.h"
#include "platform/sound/sound_system.h"
#include "platform/time/clock.h"

namespace bench {

// The runtime as `cardleague --headless` sets it up, and the game booted on
// the save store in `store` (screens registered, text and art installed).
inline void bootHeadless(const std::filesystem::path& store) {
  platform::clock().useVirtualTime();
  platform::initSound({.headless = true, .nowMs = {}});
  platform::Options options;
  options.headless = true;
  options.storeDir = store.string();
  game::boot(options);
}

// The game's screens and the runtime's state gone, the services kept.
inline void clearGame() {
  game::shutdown();
  platform::resetStage();
  platform::resetForTest();
}

inline void takeDown() {
  clearGame();
  platform::setAdverts(nullptr);
  platform::shutdownSound();
}

}  // namespace bench
