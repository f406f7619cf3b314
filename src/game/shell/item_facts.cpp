/*
 * Looks an ID up in the item table and copies the record for the art, an absent name or sm
 * becoming empty text.
 */
#include "game/shell/item_facts.h"

#include "game/velk/hero_table.h"

namespace game {

art::ItemInfo itemInfo(int id) {
  const velk::Item* item = velk::daojue::find(id);
  if (!item) return art::placeholderItem(id);
  return {id, item->name.value_or(""), item->sm.value_or(""), item->jg.value()};
}

}  // namespace game
