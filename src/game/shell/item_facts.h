#pragma once
// The item table as the art sees it: the facts the preview scenes fill the
// shop-item panel with (the art's source of item facts in the gallery tool).
#include "art/item_info.h"

namespace game {

// Item `id` out of the item table; the art's placeholder for an ID the
// table does not hold.
art::ItemInfo itemInfo(int id);

}  // namespace game
