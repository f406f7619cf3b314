#include "game/battle/engine/row.h"

namespace battle {

// Asks all five without stopping early: a branch per hero would be
// mispredicted whenever a hero falls or rises.
bool rowDown(const Row& row) {
  bool down = true;
  for (const velk::Hero& hero : row) down &= isFallen(hero);
  return down;
}

}  // namespace battle
