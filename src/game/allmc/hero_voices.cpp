/*
 * Loads one sound per hero ID in ascending order, so hero 1 is at index 0; an ID outside 1..count
 * is logged and plays nothing.
 */
#include "game/allmc/hero_voices.h"

#include <string>

#include "platform/system/log.h"

namespace allmc {

HeroVoices::HeroVoices(int count, std::string_view owner) : owner_(owner) {
  voices_.reserve(static_cast<std::size_t>(count));
  for (int id = 1; id <= count; ++id) voices_.emplace_back("music" + std::to_string(id));
}

void HeroVoices::play(int heroId) const {
  if (heroId < 1 || heroId > count()) {
    platform::debugLog(owner_, ": no voice for hero ", heroId);
    return;
  }
  voices_[static_cast<std::size_t>(heroId - 1)].play();
}

}  // namespace allmc
