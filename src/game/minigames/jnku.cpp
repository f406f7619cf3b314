/*
 * Builds an icon cell whose highlight must exist and starts hidden.
 */
#include "game/minigames/jnku.h"

namespace game {

jnku::jnku() : allmc::LibraryClip("jnku") {
  requireClips({"seld"});
  hideParts({"seld"});
}

}  // namespace game
