#include "game/velk/item.h"

namespace velk {

namespace {

template <Num Item::*Member>
Num* itemNumber(Item& item) {
  return &(item.*Member);
}

template <Text Item::*Member>
Text* itemText(Item& item) {
  return &(item.*Member);
}

}  // namespace

const std::vector<ItemField>& itemFields() {
  static const std::vector<ItemField> fields = {
      {"ID", &itemNumber<&Item::ID>, nullptr},
      {"name", nullptr, &itemText<&Item::name>},
      {"addn", &itemNumber<&Item::addn>, nullptr},
      {"sm", nullptr, &itemText<&Item::sm>},
      {"jg", &itemNumber<&Item::jg>, nullptr},
  };
  return fields;
}

bool sameItem(const Item& a, const Item& b) { return codec::sameFields(a, b, itemFields()); }

platform::Value itemToValue(const Item& item) { return codec::toValue(item, itemFields()); }

std::optional<Item> itemFromValue(const platform::Value& value, CodecReport* report) {
  return codec::fromValue<Item>(value, itemFields(), report);
}

platform::Value itemsToValue(const std::vector<Item>& items) { return codec::arrayToValue(items, itemFields()); }

std::optional<std::vector<Item>> itemsFromValue(const platform::Value& value, CodecReport* report) {
  return codec::arrayFromValue<Item>(value, itemFields(), report);
}

}  // namespace velk
