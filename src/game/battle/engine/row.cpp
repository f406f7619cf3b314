#include "game/battle/engine/row.h"

#include <algorithm>

namespace battle {

bool rowDown(const Row& row) {
  return std::all_of(row.begin(), row.end(), [](const velk::Hero& hero) { return isFallen(hero); });
}

}  // namespace battle
