/*
 * Stores the source that each draw calls; an empty one yields 0.
 */
#include "game/battle/engine/dice.h"

#include <utility>

namespace battle {

Dice::Dice(RandomSource source) : source_(std::move(source)) {}

}  // namespace battle
