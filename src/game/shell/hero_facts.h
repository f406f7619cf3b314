#pragma once
// The hero table as the art sees it: the facts that cards, icons and panels
// are drawn from (the art's source of hero facts in the game from start-up
// on, and in the gallery tool).
#include "art/hero_info.h"

namespace game {

// Hero `id` out of the hero table; the art's placeholder for an ID the
// table does not hold.
art::HeroInfo heroInfo(int id);

}  // namespace game
