#pragma once
// The item record: one of the twelve items the league hub sells. Its effect is
// chosen by ID in the hub; the record carries the name, effect text and price.
#include <optional>
#include <string_view>
#include <vector>

#include "game/velk/hero.h"
#include "game/velk/num.h"
#include "game/velk/record_codec.h"
#include "platform/value/value.h"

namespace velk {

struct Item {
  Num ID;     // 1..12, also the frame of the item icon
  Text name;  // display name
  Num addn;   // travels with the record, read by nothing
  Text sm;    // effect text
  Num jg;     // price in gold
};

struct ItemField {
  std::string_view name;
  Num* (*number)(Item&);
  Text* (*text)(Item&);
};

// The five fields in stored order.
const std::vector<ItemField>& itemFields();

bool sameItem(const Item& a, const Item& b);

platform::Value itemToValue(const Item& item);
std::optional<Item> itemFromValue(const platform::Value& value, CodecReport* report = nullptr);
platform::Value itemsToValue(const std::vector<Item>& items);
std::optional<std::vector<Item>> itemsFromValue(const platform::Value& value, CodecReport* report = nullptr);

}  // namespace velk
