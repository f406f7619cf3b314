/*
 * Decides whether single values may stand in a ladder row; the checks are pure functions that
 * share no state.
 */
#include "ladder/protocol/ladder_bounds.h"

#include <cmath>

#include "platform/system/printable.h"

namespace ladder::protocol {

namespace {

// Rejects fractions by comparing with the floor: 7.5 against 7 fails, 110 against 110 passes. Both
// ends are allowed.
bool isWholeIn(double v, double lo, double hi) { return std::isfinite(v) && v == std::floor(v) && v >= lo && v <= hi; }

}  // namespace

bool isLadderHeroId(double v) { return isWholeIn(v, kMinLadderHeroId, kMaxLadderHeroId); }
bool isLadderStat(double v) { return std::isfinite(v) && std::fabs(v) <= kMaxLadderStat; }
bool isLadderTotal(double v) { return isWholeIn(v, 0, kMaxLadderTotal); }

bool isLadderName(std::string_view name) {
  std::size_t characters = 0;
  bool onlySpaces = true;
  for (std::size_t i = 0; i < name.size(); ++characters) {
    const std::size_t n = platform::printableCharacterBytes(name, i);
    // Zero marks a character that is refused; returning here also keeps i from standing still
    // forever.
    if (n == 0) return false;
    if (name[i] != ' ') onlySpaces = false;
    i += n;
  }
  return characters >= 1 && characters <= kMaxLadderNameChars && !onlySpaces;
}

}  // namespace ladder::protocol
