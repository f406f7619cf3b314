/*
 * Does 32-bit gold sums in wider types and cuts the result to range before narrowing it back to
 * int.
 */
#include "game/shell/gold_sums.h"

#include <algorithm>
#include <cmath>

namespace game::gold {

namespace {
int held(std::int64_t v) { return static_cast<int>(std::clamp(v, kMin, kMax)); }
}  // namespace

int heldAmount(std::int64_t amount) { return static_cast<int>(std::clamp<std::int64_t>(amount, 0, kMax)); }

int add(int a, int b) { return held(static_cast<std::int64_t>(a) + b); }

int times(int a, double factor) {
  if (!std::isfinite(factor)) return a;
  double product = std::trunc(static_cast<double>(a) * factor);
  // The range checks precede the cast, since casting an out-of-range double to int is undefined.
  if (product >= static_cast<double>(kMax)) return static_cast<int>(kMax);
  if (product <= static_cast<double>(kMin)) return static_cast<int>(kMin);
  return static_cast<int>(product);
}

int move(int& from, int& to, int amount) {
  if (amount <= 0) return 0;
  // With `to` at 2147483600 and amount 100, room is 47: 47 move and 53 stay.
  std::int64_t room = kMax - to;
  int moved = static_cast<int>(std::min<std::int64_t>(amount, room));
  from = held(static_cast<std::int64_t>(from) - moved);
  to += moved;
  return moved;
}

}  // namespace game::gold
