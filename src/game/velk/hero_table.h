#pragma once
// The game's fixed tables, built into the program and loaded once on first
// use: the hero table `herobject` (heroes 1..111), its pristine twin
// `herobjectbf`, and the item table `daojue` (items 1..12).
//
// Table records are read-only. A screen that changes a hero works on a deep
// copy (deepCopy in hero_codec.h); the battle screens still run the restore
// when they close, which sets table records back from the twin.
#include <optional>
#include <vector>

#include "game/velk/hero.h"
#include "game/velk/item.h"
#include "platform/value/value.h"

namespace velk {

inline constexpr int kHeroCount = 111;
inline constexpr int kItemCount = 12;

// The one rule for what counts as a hero ID, wherever one is read from a
// save, a card or a remote row: a whole number 1..111 (2.5, 1e300, NaN and
// the infinities are none). The item rule is the same over 1..12.
std::optional<int> heroId(double v);
std::optional<int> heroId(const Num& v);
std::optional<int> heroId(const platform::Value& v);  // a number that is a hero ID
std::optional<int> itemId(const platform::Value& v);

class herobject {
 public:
  // Record heroN for ID N in 1..111; nullptr for any other ID.
  static const Hero* find(int id);
  // As find, but an ID outside 1..111 writes a debug line and gives an empty
  // record (every field absent).
  static const Hero& hero(int id);
  // All 111 records, ID order.
  static const std::vector<Hero>& all();
  // The restore: records lo..hi (kept within 1..111) are set from the twin.
  static void restore(int lo, int hi);
};

class herobjectbf {
 public:
  static const Hero* find(int id);
  static const Hero& hero(int id);
  static const std::vector<Hero>& all();
};

class daojue {
 public:
  // Record djueN for ID N in 1..12; nullptr for any other ID.
  static const Item* find(int id);
  // As find, but an unknown ID writes a debug line and gives an empty record.
  static const Item& djue(int id);
  // All 12 records, ID order.
  static const std::vector<Item>& all();
};

}  // namespace velk
