#pragma once
// What the preview scenes need to know about a shop item to fill its panel.
// The art library does not know the game's item table: the gallery tool
// plugs it in through a provider, as it does the hero facts; until then every
// item has a placeholder record.
#include <functional>
#include <string>

namespace art {

struct ItemInfo {
  int id = 0;          // also the frame of the item's icon
  std::string name;
  std::string effect;  // what the item does, as its panel tells it
  double price = 0;
};

using ItemInfoProvider = std::function<ItemInfo(int id)>;
// Replaces the source of item facts (an empty function restores the placeholders).
void setItemInfoProvider(ItemInfoProvider provider);
// The facts of item `id` from the provider; a provider that throws gives the
// placeholder record (and a debug line).
ItemInfo itemInfo(int id);
// The built-in stand-in for item `id`: a name with its number, a price and
// an effect text of a plausible length.
ItemInfo placeholderItem(int id);

}  // namespace art
