#include "art/item_info.h"

#include <exception>

#include "platform/system/log.h"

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

ItemInfo itemInfo(int id) {
  const auto& provider = providerSlot();
  if (!provider) return placeholderItem(id);
  try {
    ItemInfo item = provider(id);
    item.id = id;
    return item;
  } catch (const std::exception& e) {
    platform::debugLog("art: item facts of ", id, " failed (", e.what(), "); drawing a placeholder");
    return placeholderItem(id);
  }
}

}  // namespace art
