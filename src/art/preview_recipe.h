#pragma once
// Preview scenes of the recipe puzzle: its level map and a level in play,
// laid out as the game lays them out.
#include "platform/display/display_object.h"

namespace art::preview {

// The level map with the first levels open.
platform::DisplayPtr recipeMap();
// A level in play: the grid, three boards with some slots filled, a piece
// held over a slot; `won` adds the won box.
platform::DisplayPtr recipeLevel(bool won);

}  // namespace art::preview
