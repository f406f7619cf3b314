#pragma once
// Writes of the league screens that belong together (a purchase, an item
// use, the end of the first purchase) go to the save store as one commit:
// every value is set, then the store is flushed once, so a run that ends in
// between keeps either all of them or none.
#include <string>
#include <utility>
#include <vector>

#include "game/shell/progress_record.h"
#include "platform/value/value.h"

namespace game {

using StoreWrites = std::vector<std::pair<std::string, platform::Value>>;

void storeTogether(StoreWrites writes);

}  // namespace game
