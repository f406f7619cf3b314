/*
 * Serves item facts through one replaceable provider, with placeholderItem handed to providedFacts
 * as the fallback; the placeholder for item 3 costs 1600.
 */
#include "art/item_info.h"

#include "art/provided_facts.h"

namespace art {

namespace {

ItemInfoProvider& providerSlot() {
  static ItemInfoProvider p;
  return p;
}

}  // namespace

ItemInfo placeholderItem(int id) {
  return {id, "道具" + std::to_string(id), "永久增强一位英雄，每个英雄最多可以强化五次。", 1000.0 + 200.0 * id};
}

void setItemInfoProvider(ItemInfoProvider provider) { providerSlot() = std::move(provider); }

ItemInfo itemInfo(int id) { return providedFacts(providerSlot(), id, placeholderItem, "item"); }

}  // namespace art
