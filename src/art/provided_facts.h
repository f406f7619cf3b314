#pragma once
// The one way the art asks the game for facts (of a hero, of an item): the
// provider's record with its ID set, else the art's placeholder, also when
// the provider throws (with a debug line).
#include <exception>
#include <functional>
#include <string_view>

#include "platform/system/log.h"

namespace art {

template <class Facts>
Facts providedFacts(const std::function<Facts(int id)>& provider, int id, Facts (*placeholder)(int id),
                    std::string_view what) {
  if (!provider) return placeholder(id);
  try {
    Facts facts = provider(id);
    facts.id = id;
    return facts;
  } catch (const std::exception& e) {
    platform::debugLog("art: ", what, " facts of ", id, " failed (", e.what(), "); drawing a placeholder");
    return placeholder(id);
  }
}

}  // namespace art
