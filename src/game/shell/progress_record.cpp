#include "game/shell/progress_record.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <set>

#include "game/shell/index_state.h"
#include "game/shell/save_keys.h"
#include "game/velk/hero_codec.h"
#include "game/velk/hero_table.h"
#include "game/velk/num.h"
#include "platform/system/log.h"
#include "platform/system/whole_number.h"

namespace game {

using platform::Value;

// ---------------------------------------------------------------------------
// Saving: each key from its static.

Value collectionValue(const std::vector<int>& ids) {
  platform::Array a(ids.begin(), ids.end());
  return Value(std::move(a));
}

Value progressValue(std::string_view key) {
  using S = IndexState;
  if (key == savekey::kRoster) return velk::herosToValue(velk::deepCopy(S::heroArr));
  if (key == savekey::kCollection) return collectionValue(S::kpscarr);
  if (key == savekey::kOwnedItems) return velk::itemsToValue(S::djArr);
  if (key == savekey::kPoints) return S::pointsValue();
  if (key == savekey::kRound) return S::Lslc;
  if (key == savekey::kTier) return S::Lsjb;
  if (key == savekey::kGold) return S::jinqian.stored();
  if (key == savekey::kPlayerPoints) return S::zdjf8;
  platform::debugLog("save: '", key, "' is not a progress key; nothing written for it");
  return Value();
}

// ---------------------------------------------------------------------------
// Loading: every key, checked.

namespace {

using platform::StoredValue;

// A stored value as a debug line quotes it: its JSON text, cut when long.
std::string quoted(const Value& v) { return platform::quotedForLog(platform::encodeJson(v)); }

// A whole number in lo..hi: a missing value gives `fallback` quietly (a save
// that never booked a round has no "lslc"); a value of the wrong kind or out
// of range is logged and held to the range.
int loadWhole(const Value& v, std::string_view key, int lo, int hi, int fallback) {
  if (v.isAbsent()) return fallback;
  if (!v.isNumber() || !std::isfinite(v.asNumber())) {
    platform::debugLog("save: '", key, "' holds ", quoted(v), ", not a number; using ", fallback);
    return fallback;
  }
  const int held = platform::truncatedClamped(v.asNumber(), lo, hi, fallback);
  if (std::trunc(v.asNumber()) != held)
    platform::debugLog("save: '", key, "' is ", v.asNumber(), ", outside ", lo, "..", hi, "; using ", held);
  return held;
}

// A key's value, or of a damaged value what can still be read, with a
// debug line saying how the rest is repaired.
Value readable(platform::Store& store, std::string_view key, std::string_view repair) {
  StoredValue stored = store.read(key);
  if (stored.damaged())
    platform::debugLog("save: '", key, "' is unreadable (", stored.why, "); ", repair);
  return std::move(stored.value);
}

// --- the roster

// Holds a number field to what the game can produce; a value outside comes
// from the table record. Answers whether the field was taken from the table.
bool holdField(velk::Num& field, const velk::Num& table, double lo, double hi, bool whole) {
  const double v = field.value();
  const bool ok = std::isfinite(v) && v >= lo && v <= hi && (!whole || v == std::trunc(v));
  if (ok) return false;
  field = table;
  return true;
}

// Every field of a roster record checked against what play can make of it:
// life and its cap finite and not below 0 (life above the cap, or not a
// number, comes back to the cap), the round counters whole in 0..99, item
// uses whole within the table's count; a field out of range is taken from
// the table record. Fields the record lost come from the table too.
void checkHeroFields(velk::Hero& h, const velk::Hero& table, std::size_t slot) {
  constexpr double kMaxCounter = 99;
  const int id = h.ID.toInt();
  auto note = [&](std::string_view field, const std::string& was, const velk::Num& now) {
    platform::debugLog("save: roster slot ", slot, " (hero ", id, "): ", field, " was ", was, "; using ",
                       now.toString());
  };
  std::string was = h.xlsx.toString();
  if (holdField(h.xlsx, table.xlsx, 0, std::numeric_limits<double>::max(), false)) note("xlsx", was, h.xlsx);
  was = h.xl.toString();
  if (holdField(h.xl, h.xlsx, 0, h.xlsx.value(), false)) note("xl", was, h.xl);
  const std::pair<std::string, velk::Num*> counters[] = {
      {"wd", &h.wd}, {"wshj", &h.wshj}, {"jncd1", &h.skill(1).jncd}, {"jncd2", &h.skill(2).jncd},
      {"jncd3", &h.skill(3).jncd}, {"jncd4", &h.skill(4).jncd}};
  const velk::Num* tableCounters[] = {&table.wd, &table.wshj, &table.skill(1).jncd, &table.skill(2).jncd,
                                      &table.skill(3).jncd, &table.skill(4).jncd};
  for (std::size_t i = 0; i < std::size(counters); ++i) {
    was = counters[i].second->toString();
    if (holdField(*counters[i].second, *tableCounters[i], 0, kMaxCounter, true))
      note(counters[i].first, was, *counters[i].second);
  }
  was = h.sjcs.toString();
  if (holdField(h.sjcs, table.sjcs, 0, table.sjcs.value(), true)) note("sjcs", was, h.sjcs);
}

// Names, role and skill texts describe the table's hero and no upgrade
// changes them, so they always come from the table: a save from an older
// build keeps the wording of its day otherwise.
void takeTextsFromTable(velk::Hero& h, const velk::Hero& table, std::size_t slot) {
  for (const auto& field : velk::heroFields()) {
    if (!field.text) continue;
    const velk::Text& tableText = *field.text(const_cast<velk::Hero&>(table));
    velk::Text& text = *field.text(h);
    if (text == tableText) continue;
    platform::debugLog("save: roster slot ", slot, " (hero ", h.ID.toString(), "): ", field.name,
                       " differs from the hero table's; using the table's");
    text = tableText;
  }
}

// A roster record must name a hero of the table. Roster records are table
// records plus item upgrades, and upgrades never take a field away, so a
// field the save lost is taken back from the table.
std::optional<velk::Hero> checkedRosterRecord(const velk::Hero& h, std::size_t slot) {
  const std::optional<int> id = velk::heroId(h.ID);
  if (!id) {
    platform::debugLog("save: roster slot ", slot, " has hero ID ", h.ID.toString(), "; dropped");
    return std::nullopt;
  }
  velk::Hero fixed = h;
  fixed.ID = *id;
  const velk::Hero& table = velk::herobject::hero(*id);
  int restored = 0;
  for (const auto& field : velk::heroFields()) {
    if (field.number && field.number(fixed)->isAbsent() && field.number(const_cast<velk::Hero&>(table))->present()) {
      *field.number(fixed) = *field.number(const_cast<velk::Hero&>(table));
      ++restored;
    } else if (field.text && !field.text(fixed)->has_value() && field.text(const_cast<velk::Hero&>(table))->has_value()) {
      *field.text(fixed) = *field.text(const_cast<velk::Hero&>(table));
      ++restored;
    }
  }
  if (restored > 0)
    platform::debugLog("save: roster slot ", slot, " (hero ", *id, ") lacked ", restored,
                       " fields; taken from the hero table");
  takeTextsFromTable(fixed, table, slot);
  checkHeroFields(fixed, table, slot);
  return fixed;
}

std::vector<velk::Hero> loadRoster(const Value& v, const std::vector<int>& collection) {
  platform::LogLimit limit("save: 'heroarr'");
  std::vector<velk::Hero> roster;
  std::set<int> seen;
  if (v.isArray()) {
    for (std::size_t i = 0; i < v.size(); ++i) {
      velk::CodecReport entry;
      auto h = velk::heroFromValue(v.at(i), &entry);
      for (const auto& w : entry.warnings) platform::debugLog("save: roster slot ", i, ": ", w);
      if (!h) {
        platform::debugLog("save: roster slot ", i, ": ", entry.error, "; dropped");
        continue;
      }
      auto checked = checkedRosterRecord(*h, i);
      if (!checked) continue;
      int id = checked->ID.toInt();
      if (!seen.insert(id).second) {
        platform::debugLog("save: roster holds hero ", id, " twice; the second dropped");
        continue;
      }
      if (roster.size() == 5) {
        platform::debugLog("save: roster holds more than five heroes; the rest ignored");
        break;
      }
      roster.push_back(std::move(*checked));
    }
  } else {
    platform::debugLog("save: 'heroarr' is ", velk::codec::kindName(v), ", not an array of heroes");
  }
  // Fill missing slots from the collection, then from the first-purchase offer.
  std::vector<int> candidates = collection;
  for (int id = 31; id <= 54; ++id) candidates.push_back(id);
  for (int id : candidates) {
    if (roster.size() >= 5) break;
    if (!velk::heroId(id) || seen.count(id)) continue;
    seen.insert(id);
    roster.push_back(velk::deepCopy(velk::herobject::hero(id)));
    platform::debugLog("save: roster short of five; hero ", id, " fills a slot");
  }
  return roster;
}

// --- the collection

// The entries of a stored collection that are hero IDs, each once.
std::vector<int> heroIdsOf(const Value& v) {
  std::vector<int> ids;
  std::set<int> seen;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const std::optional<int> id = velk::heroId(v.at(i));
    if (!id) continue;
    if (seen.insert(*id).second) ids.push_back(*id);
  }
  return ids;
}

std::vector<int> loadCollection(const Value& v, const std::vector<velk::Hero>& roster, bool* rebuilt) {
  platform::LogLimit limit("save: 'kparr'");
  std::vector<int> ids;
  *rebuilt = false;
  if (v.isArray()) {
    for (std::size_t i = 0; i < v.size(); ++i)
      if (!velk::heroId(v.at(i)))
        platform::debugLog("save: card collection entry ", i, " is ", quoted(v.at(i)), "; dropped");
    ids = heroIdsOf(v);
  } else {
    platform::debugLog("save: 'kparr' is ", velk::codec::kindName(v), "; rebuilt from the roster");
    *rebuilt = true;
  }
  for (const auto& h : roster) {
    int id = h.ID.toInt();
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
      ids.push_back(id);
      if (!*rebuilt) platform::debugLog("save: card collection lacked roster hero ", id, "; added");
      *rebuilt = true;
    }
  }
  return ids;
}

// --- points and items

std::array<double, 8> loadPoints(const Value& v) {
  std::array<double, 8> pts{};
  platform::LogLimit limit("save: 'zdjf'");
  if (!v.isArray() || v.size() != 8) platform::debugLog("save: 'zdjf' is ", quoted(v), ", not eight points");
  for (std::size_t i = 0; i < 8; ++i) {
    const Value& e = v.at(i);
    if (e.isNumber() && std::isfinite(e.asNumber())) {
      pts[i] = e.asNumber();
    } else if (v.isArray() && i < v.size()) {
      platform::debugLog("save: points entry ", i, " is ", quoted(e), "; using 0");
    }
  }
  return pts;
}

// Owned items are the table's records: an entry stands for the item its ID
// names, and its name, price, text and effect come from the table whatever
// the entry says. An entry that names no item is dropped.
std::vector<velk::Item> loadItems(const Value& v) {
  platform::LogLimit limit("save: 'daojue'");
  std::vector<velk::Item> items;
  if (!v.isArray()) {
    if (!v.isAbsent()) platform::debugLog("save: 'daojue' is ", velk::codec::kindName(v), ", not an item list");
    return items;
  }
  for (std::size_t i = 0; i < v.size(); ++i) {
    const std::optional<int> id = velk::itemId(v.at(i)["ID"]);
    if (!id) {
      platform::debugLog("save: owned item ", i, " names no item of the table; dropped");
      continue;
    }
    const velk::Item& table = velk::daojue::djue(*id);
    auto stored = velk::itemFromValue(v.at(i));
    if (!stored || !velk::sameItem(*stored, table))
      platform::debugLog("save: owned item ", i, " (item ", *id, ") differs from the item table; the table's record is used");
    items.push_back(table);
  }
  return items;
}

// --- gold

// Gold as a whole number: a number, or a text that is one ("5000"), held to
// 0 … the most gold can be.
std::optional<int> goldOf(const Value& v) {
  if (v.isNumber() && !std::isfinite(v.asNumber())) return std::nullopt;
  if (v.isNumber()) return loadWhole(v, savekey::kGold, 0, GoldKeeper::kMax, 0);
  if (!v.isString()) return std::nullopt;
  const std::string& text = v.asString();
  double n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(n)) return std::nullopt;
  platform::debugLog("save: 'jqian' holds the text \"", platform::quotedForLog(text), "\"; read as the number ", n);
  return loadWhole(Value(n), savekey::kGold, 0, GoldKeeper::kMax, 0);
}

}  // namespace

// Before anything but the first purchase was stored (no round booked, no
// collection), the gold is the starting gold less the roster's prices, as
// the purchase left it; later it cannot be known.
int goldWithoutAValue(platform::Store& store) {
  if (store.has(savekey::kRound) || store.has(savekey::kCollection)) {
    platform::debugLog("save: no readable gold under 'jqian'; the career is kept with 0 gold");
    return 0;
  }
  int gold = kStartingGold;
  const Value roster = store.read(savekey::kRoster).value;
  for (std::size_t i = 0; i < roster.size(); ++i)
    if (auto id = velk::heroId(roster.at(i)["ID"])) gold -= velk::herobject::hero(*id).gmjg.toInt();
  gold = std::max(gold, 0);
  platform::debugLog("save: no readable gold under 'jqian' after the first purchase; the career is kept with ", gold,
                     " gold, the starting gold less the roster's prices");
  return gold;
}

std::optional<int> storedGold(platform::Store& store) {
  const Value v = readable(store, savekey::kGold, "no gold can be read from it");
  if (auto gold = goldOf(v)) return gold;
  if (!v.isAbsent()) platform::debugLog("save: 'jqian' holds ", quoted(v), ", not an amount of gold");
  return std::nullopt;
}

LoadedProgress loadProgress(platform::Store& store) {
  LoadedProgress p;
  const Value kparr = readable(store, savekey::kCollection, "the collection is rebuilt from what is left and the roster");
  const Value heroarr = readable(store, savekey::kRoster,
                                 "the roster is rebuilt from what is left, the collection and the hero table");
  p.heroArr = loadRoster(heroarr, heroIdsOf(kparr));
  p.kpscarr = loadCollection(kparr, p.heroArr, &p.kpscarrRebuilt);
  p.zdjf = loadPoints(readable(store, savekey::kPoints, "points that cannot be read count 0"));
  p.Lslc = loadWhole(readable(store, savekey::kRound, "round 0 is used"), savekey::kRound, 0, 7, 0);
  p.Lsjb = loadWhole(readable(store, savekey::kTier, "tier 1 is used"), savekey::kTier, 1, 4, 1);
  const std::optional<int> gold = storedGold(store);
  p.jinqian = gold ? *gold : goldWithoutAValue(store);
  p.djArr = loadItems(readable(store, savekey::kOwnedItems, "the items that can still be read are kept"));
  return p;
}

}  // namespace game
