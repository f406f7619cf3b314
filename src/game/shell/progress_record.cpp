#include "game/shell/progress_record.h"

#include <algorithm>
#include <cmath>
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
  if (key == savekey::kGold) return S::jinqian;
  if (key == savekey::kPlayerPoints) return S::zdjf8;
  platform::debugLog("save: '", key, "' is not a progress key; nothing written for it");
  return Value();
}

// ---------------------------------------------------------------------------
// Loading: every key, checked.

namespace {

bool isWhole(double v, double lo, double hi) { return std::isfinite(v) && v == std::trunc(v) && v >= lo && v <= hi; }

// A whole number in lo..hi: a missing value gives `fallback` quietly (a save
// that never booked a round has no "lslc"); a value of the wrong kind or out
// of range is logged and held to the range.
int loadWhole(const Value& v, std::string_view key, int lo, int hi, int fallback) {
  if (v.isAbsent()) return fallback;
  if (!v.isNumber() || !std::isfinite(v.asNumber())) {
    platform::debugLog("save: '", key, "' holds ", platform::encodeJson(v), ", not a number; using ", fallback);
    return fallback;
  }
  double d = std::trunc(v.asNumber());
  if (d < lo || d > hi) {
    int held = static_cast<int>(std::clamp(d, static_cast<double>(lo), static_cast<double>(hi)));
    platform::debugLog("save: '", key, "' is ", v.asNumber(), ", outside ", lo, "..", hi, "; using ", held);
    return held;
  }
  return static_cast<int>(d);
}

// A roster record must name a hero of the table. Roster records are table
// records plus item upgrades, and upgrades never take a field away, so a
// field the save lost is taken back from the table.
std::optional<velk::Hero> checkedRosterRecord(const velk::Hero& h, std::size_t slot) {
  double id = h.ID.value();
  if (!isWhole(id, 1, velk::kHeroCount)) {
    platform::debugLog("save: roster slot ", slot, " has hero ID ", h.ID.toString(), "; dropped");
    return std::nullopt;
  }
  velk::Hero fixed = h;
  velk::Hero table = velk::herobject::hero(static_cast<int>(id));
  int restored = 0;
  for (const auto& field : velk::heroFields()) {
    if (field.number && field.number(fixed)->isAbsent() && field.number(table)->present()) {
      *field.number(fixed) = *field.number(table);
      ++restored;
    } else if (field.text && !field.text(fixed)->has_value() && field.text(table)->has_value()) {
      *field.text(fixed) = *field.text(table);
      ++restored;
    }
  }
  if (restored > 0)
    platform::debugLog("save: roster slot ", slot, " (hero ", static_cast<int>(id), ") lacked ", restored,
                       " fields; taken from the hero table");
  return fixed;
}

std::vector<velk::Hero> loadRoster(const Value& v, const std::vector<int>& collection) {
  std::vector<velk::Hero> roster;
  std::set<int> seen;
  velk::CodecReport report;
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
    if (id < 1 || id > velk::kHeroCount || seen.count(id)) continue;
    seen.insert(id);
    roster.push_back(velk::deepCopy(velk::herobject::hero(id)));
    platform::debugLog("save: roster short of five; hero ", id, " fills a slot");
  }
  return roster;
}

std::vector<int> loadCollection(const Value& v, const std::vector<velk::Hero>& roster, bool* rebuilt) {
  std::vector<int> ids;
  std::set<int> seen;
  *rebuilt = false;
  if (v.isArray()) {
    for (std::size_t i = 0; i < v.size(); ++i) {
      const Value& e = v.at(i);
      if (!e.isNumber() || !isWhole(e.asNumber(), 1, velk::kHeroCount)) {
        platform::debugLog("save: card collection entry ", i, " is ", platform::encodeJson(e), "; dropped");
        continue;
      }
      int id = static_cast<int>(e.asNumber());
      if (seen.insert(id).second) ids.push_back(id);
    }
  } else {
    platform::debugLog("save: 'kparr' is ", velk::codec::kindName(v), "; rebuilt from the roster");
    *rebuilt = true;
  }
  for (const auto& h : roster) {
    int id = h.ID.toInt();
    if (seen.insert(id).second) {
      ids.push_back(id);
      if (!*rebuilt) platform::debugLog("save: card collection lacked roster hero ", id, "; added");
      *rebuilt = true;
    }
  }
  return ids;
}

std::array<double, 8> loadPoints(const Value& v) {
  std::array<double, 8> pts{};
  if (!v.isArray() || v.size() != 8) platform::debugLog("save: 'zdjf' is ", platform::encodeJson(v), ", not eight points");
  for (std::size_t i = 0; i < 8; ++i) {
    const Value& e = v.at(i);
    if (e.isNumber() && std::isfinite(e.asNumber())) {
      pts[i] = e.asNumber();
    } else if (v.isArray() && i < v.size()) {
      platform::debugLog("save: points entry ", i, " is ", platform::encodeJson(e), "; using 0");
    }
  }
  return pts;
}

std::vector<velk::Item> loadItems(const Value& v) {
  std::vector<velk::Item> items;
  if (!v.isArray()) {
    if (!v.isAbsent()) platform::debugLog("save: 'daojue' is ", velk::codec::kindName(v), ", not an item list");
    return items;
  }
  for (std::size_t i = 0; i < v.size(); ++i) {
    velk::CodecReport report;
    auto item = velk::itemFromValue(v.at(i), &report);
    if (!item || !isWhole(item->ID.value(), 1, velk::kItemCount)) {
      platform::debugLog("save: owned item ", i, " is unreadable; dropped");
      continue;
    }
    items.push_back(std::move(*item));
  }
  return items;
}

}  // namespace

LoadedProgress loadProgress(platform::Store& store) {
  LoadedProgress p;
  Value kparr = store.get(savekey::kCollection);
  std::vector<int> collectionHint;
  if (kparr.isArray())
    for (std::size_t i = 0; i < kparr.size(); ++i)
      if (kparr.at(i).isNumber())
        if (auto id = platform::wholeIn(kparr.at(i).asNumber(), 1, velk::kHeroCount)) collectionHint.push_back(*id);
  p.heroArr = loadRoster(store.get(savekey::kRoster), collectionHint);
  p.kpscarr = loadCollection(kparr, p.heroArr, &p.kpscarrRebuilt);
  p.zdjf = loadPoints(store.get(savekey::kPoints));
  p.Lslc = loadWhole(store.get(savekey::kRound), savekey::kRound, 0, 7, 0);
  p.Lsjb = loadWhole(store.get(savekey::kTier), savekey::kTier, 1, 4, 1);
  p.jinqian = loadWhole(store.get(savekey::kGold), savekey::kGold, -2147483647 - 1, 2147483647, 0);
  p.djArr = loadItems(store.get(savekey::kOwnedItems));
  return p;
}

}  // namespace game
