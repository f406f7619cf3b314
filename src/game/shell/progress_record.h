#pragma once
// The league progress as the save store keeps it: roster, collection, owned
// items, points, round, tier and gold, each under its key (save_keys.h).
// Both directions live here, key beside key: progressValue() gives the value
// the statics of index write under a key, loadProgress() reads every key back,
// checked, so what one writes the other reads.
#include <array>
#include <optional>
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

// The gold of a first run.
inline constexpr int kStartingGold = 25000;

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
// A stored key whose value cannot be read counts as present: the value is
// rebuilt from what is left of it and from the other keys (the roster from
// the collection and the hero table, the collection from the roster), with a
// debug line naming the key; the store keeps the original bytes aside.
LoadedProgress loadProgress(platform::Store& store);

// The stored gold: a whole number, or a text that is one ("5000"), held to
// 0 … 2147483647. Nothing (with a debug line) when no gold can be read;
// the league load then keeps the career and says which gold it gets.
std::optional<int> storedGold(platform::Store& store);
// The gold the league load gives a career whose stored gold cannot be read:
// the starting gold less the roster's prices right after the first
// purchase, 0 once a round or a collection is stored.
int goldWithoutAValue(platform::Store& store);

}  // namespace game
