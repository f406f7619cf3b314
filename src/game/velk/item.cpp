/*
 * Describes Item's five fields in one table and hands that table to the shared codec templates, so
 * comparing, writing and reading items all follow it.
 */
#include "game/velk/item.h"

namespace velk {

const std::vector<ItemField>& itemFields() {
  // Each row sets one accessor and leaves the other null; the codec tells number from text by
  // that. Row order is also the key order of written records.
  static const std::vector<ItemField> fields = {
      {"ID", &codec::member<&Item::ID, Item>, nullptr},
      {"name", nullptr, &codec::member<&Item::name, Item>},
      {"addn", &codec::member<&Item::addn, Item>, nullptr},
      {"sm", nullptr, &codec::member<&Item::sm, Item>},
      {"jg", &codec::member<&Item::jg, Item>, nullptr},
  };
  return fields;
}

bool sameItem(const Item& a, const Item& b) { return codec::sameFields(a, b, itemFields()); }

platform::Value itemToValue(const Item& item) { return codec::toValue(item, itemFields()); }

std::optional<Item> itemFromValue(const platform::Value& value, CodecReport* report) {
  return codec::fromValue<Item>(value, itemFields(), report);
}

platform::Value itemsToValue(const std::vector<Item>& items) { return codec::arrayToValue(items, itemFields()); }

// One unreadable entry fails the whole array.
std::optional<std::vector<Item>> itemsFromValue(const platform::Value& value, CodecReport* report) {
  return codec::arrayFromValue<Item>(value, itemFields(), report);
}

}  // namespace velk
