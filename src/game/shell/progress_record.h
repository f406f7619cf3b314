#pragma once
// The league progress as the save store keeps it: roster, collection, owned
// items, points, round, tier and gold, each under its key (save_keys.h).
// Both directions live here, key beside key: progressValue() gives the value
// the statics of index write under a key, loadProgress() reads every key back,
// checked, so what one writes the other reads.
#include <array>
#include <string_view>
#include <vector>

#include "game/velk/hero.h"
#include "game/velk/item.h"
#include "platform/store/store.h"
#include "platform/value/value.h"

namespace game {

// The value a progress key takes from the current statics of index: a deep
// copy of the roster, the collection, the owned items, the eight points, the
// round, the tier, the gold, or the player's points. Absent (with a debug
// line) for a key outside the progress.
platform::Value progressValue(std::string_view key);

// A card collection as stored: the IDs in order.
platform::Value collectionValue(const std::vector<int>& ids);

// Loading the progress of a later run, with every value checked: a bad value
// is written to the debug log and repaired, never trusted and never wiped.
struct LoadedProgress {
  std::vector<velk::Hero> heroArr;
  std::vector<int> kpscarr;
  bool kpscarrRebuilt = false;
  std::array<double, 8> zdjf{};
  int Lslc = 0;
  int Lsjb = 1;
  int jinqian = 0;
  std::vector<velk::Item> djArr;
};
LoadedProgress loadProgress(platform::Store& store);

}  // namespace game
