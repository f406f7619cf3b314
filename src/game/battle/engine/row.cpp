#include "game/battle/engine/row.h"

#include <algorithm>

namespace battle {

bool isAlive(const velk::Hero& hero) { return hero.xl > 0; }

bool isFallen(const velk::Hero& hero) { return hero.xl <= 0; }

bool isStunned(const velk::Hero& hero) { return !(hero.wshj == 0); }

bool isInvincible(const velk::Hero& hero) { return hero.wd > 0; }

bool isReady(const velk::Hero& hero, int slot) { return hero.skill(slot).jncd == 0; }

bool rowDown(const Row& row) {
  return std::all_of(row.begin(), row.end(), [](const velk::Hero& hero) { return isFallen(hero); });
}

}  // namespace battle
