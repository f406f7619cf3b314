/*
 * Picks a target with one draw; the fallback scan from position 4 down draws nothing more, so the
 * number of draws does not depend on the row's state.
 */
#include "game/battle/engine/random_chooser.h"

namespace battle {

namespace {

bool fairTarget(const velk::Hero& hero) { return isAlive(hero) && hero.wd == 0; }

}  // namespace

int drawTarget(const Row& row, Dice& dice) {
  const int drawn = dice.position(kRowSize);
  if (fairTarget(row[static_cast<std::size_t>(drawn)])) return drawn;
  for (int position = kRowSize - 1; position >= 0; --position) {
    if (fairTarget(row[static_cast<std::size_t>(position)])) return position;
  }
  return drawn;
}

}  // namespace battle
