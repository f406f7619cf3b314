/*
 * Loads the embedded hero and item tables on first use and answers lookups by ID. Each accessor
 * goes through tables(), which owns the working heroes, their twin and the items. Loading places
 * the record with ID N at index N-1, and findIn relies on that to index directly instead of
 * searching. Only restore writes to a table after loading, copying twin entries over working ones.
 */
#include "game/velk/hero_table.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "game/velk/embedded_data.h"
#include "game/velk/hero_codec.h"
#include "platform/system/log.h"
#include "platform/system/whole_number.h"
#include "platform/value/value.h"

namespace velk {

namespace {

platform::Array parseArray(std::string_view file) {
  std::optional<platform::Value> parsed = platform::decodeJson(embedded::velkData(file));
  if (parsed && parsed->isArray()) return parsed->asArray();
  platform::debugLog(std::string(file) + ": the built-in table is not a JSON array; using blank records");
  return {};
}

void logWarnings(std::string_view what, const CodecReport& report) {
  for (const std::string& line : report.warnings) platform::debugLog(std::string(what) + ": " + line);
}

// Entry N-1 of the file must be the record with ID N. A missing or unreadable
// entry becomes a record that holds only its ID, so lookups always answer.
template <class Rec, class Read>
std::vector<Rec> loadTable(std::string_view file, int count, Read read) {
  // If the file did not parse, entries is empty, so each ID falls through to the blank-record
  // branch and the table still gets its full count.
  const platform::Array entries = parseArray(file);
  std::vector<Rec> table(static_cast<std::size_t>(count));
  for (int id = 1; id <= count; ++id) {
    const std::string what = std::string(file) + " record " + std::to_string(id);
    const std::size_t index = static_cast<std::size_t>(id - 1);
    CodecReport report;
    std::optional<Rec> rec = index < entries.size() ? read(entries[index], &report) : std::nullopt;
    logWarnings(what, report);
    // The position alone is not trusted: an entry with ID 6 found at index 4 is rejected for ID 5.
    // An absent or NaN ID compares false and is rejected too.
    if (rec && rec->ID == Num(id)) {
      table[index] = std::move(*rec);
      continue;
    }
    platform::debugLog(what + " is missing or unreadable (" + (rec ? "wrong ID" : report.error) + "); left blank");
    table[index].ID = Num(id);
  }
  return table;
}

struct Tables {
  std::vector<Hero> heroes = loadTable<Hero>("heroes.json", kHeroCount, heroFromValue);
  // Must stay declared after heroes: members initialise in declaration order, and this one copies
  // the loaded table.
  std::vector<Hero> twin = heroes;
  std::vector<Item> items = loadTable<Item>("items.json", kItemCount, itemFromValue);
};

Tables& tables() {
  static Tables loaded;
  return loaded;
}

template <class Rec>
const Rec* findIn(const std::vector<Rec>& table, int id) {
  // The range test comes before the cast, since ID 0 would otherwise wrap to a huge index.
  if (id < 1 || id > static_cast<int>(table.size())) return nullptr;
  return &table[static_cast<std::size_t>(id - 1)];
}

template <class Rec>
const Rec& lookUp(const std::vector<Rec>& table, int id, std::string_view tableName) {
  if (const Rec* rec = findIn(table, id)) return *rec;
  platform::debugLog(std::string(tableName) + ": no record with ID " + std::to_string(id));
  // One blank per record type, static so that the returned reference outlives the call.
  static const Rec blank{};
  return blank;
}

}  // namespace

const Hero* herobject::find(int id) { return findIn(tables().heroes, id); }
const Hero& herobject::hero(int id) { return lookUp(tables().heroes, id, "herobject"); }
const std::vector<Hero>& herobject::all() { return tables().heroes; }

void herobject::restore(int lo, int hi) {
  Tables& t = tables();
  // The range is clamped: restore(0, 3) sets records 1 to 3, restore(110, 200) sets 110 and 111,
  // and lo above hi does nothing.
  for (int id = std::max(lo, 1); id <= std::min(hi, kHeroCount); ++id) {
    const std::size_t index = static_cast<std::size_t>(id - 1);
    // Assigned in place, so pointers and references from earlier lookups stay valid and see the
    // restored values.
    t.heroes[index] = t.twin[index];
  }
}

const Hero* herobjectbf::find(int id) { return findIn(tables().twin, id); }
const Hero& herobjectbf::hero(int id) { return lookUp(tables().twin, id, "herobjectbf"); }
const std::vector<Hero>& herobjectbf::all() { return tables().twin; }

const Item* daojue::find(int id) { return findIn(tables().items, id); }
std::optional<int> heroId(double v) { return platform::wholeIn(v, 1, kHeroCount); }

std::optional<int> heroId(const Num& v) { return v.present() ? heroId(v.value()) : std::nullopt; }

std::optional<int> heroId(const platform::Value& v) {
  return v.isNumber() ? heroId(v.asNumber()) : std::nullopt;
}

std::optional<int> itemId(const platform::Value& v) {
  return v.isNumber() ? platform::wholeIn(v.asNumber(), 1, kItemCount) : std::nullopt;
}

const Item& daojue::djue(int id) { return lookUp(tables().items, id, "daojue"); }
const std::vector<Item>& daojue::all() { return tables().items; }

}  // namespace velk
