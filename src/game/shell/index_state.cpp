#include "game/shell/index_state.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "game/velk/hero_codec.h"
#include "game/velk/hero_table.h"
#include "game/velk/num.h"
#include "platform/system/log.h"
#include "platform/system/whole_number.h"

namespace game {

using platform::Value;

std::vector<velk::Hero> IndexState::heroArr;
std::vector<int> IndexState::kpscarr;
std::vector<velk::Item> IndexState::djArr;
int IndexState::jinqian = 25000;
int IndexState::Lsjb = 1;
int IndexState::Lslc = 0;
double IndexState::zdjf1 = 0, IndexState::zdjf2 = 0, IndexState::zdjf3 = 0, IndexState::zdjf4 = 0,
       IndexState::zdjf5 = 0, IndexState::zdjf6 = 0, IndexState::zdjf7 = 0, IndexState::zdjf8 = 0;

const std::array<std::string, 8> IndexState::lsJBa = {
    "星火网吧", "蓝鲸网吧", "疾风网吧", "龙腾网吧", "极光网吧", "银河网吧", "雷霆网吧", "VAQ战队"};
const std::array<std::string, 8> IndexState::lsJBb = {
    "赤焰战队", "寒冰战队", "苍狼战队", "天启战队", "幻影战队", "铁卫战队", "破晓战队", "VAQ战队"};
const std::array<std::string, 8> IndexState::lsJBc = {
    "NOVA", "TITAN", "ORION", "ZERO", "神威战队", "凌霄战队", "王者战队", "VAQ战队"};
const std::array<std::string, 8> IndexState::lsJBcEN = {
    "Apex7", "Nebula99", "Iron Crown", "Storm X", "Vortex21", "Eclipse5", "Zenith88", "My Team"};
const std::string IndexState::zd1 = "星火网吧", IndexState::zd2 = "蓝鲸网吧", IndexState::zd3 = "疾风网吧",
                  IndexState::zd4 = "龙腾网吧", IndexState::zd5 = "极光网吧", IndexState::zd6 = "银河网吧",
                  IndexState::zd7 = "雷霆网吧", IndexState::zd8 = "岩翎竞会网吧";

int IndexState::Lsgo = 0;
int IndexState::pdsy = 0;
int IndexState::Zhh = 0;
int IndexState::Ahh = 1;
int IndexState::Bhh = 0;
std::vector<velk::Hero> IndexState::herowebArr;
std::string IndexState::webdsID;

int IndexState::xzqs = 0, IndexState::xyflevel = 0, IndexState::xylevel = 0, IndexState::timeCount = 0,
    IndexState::gamebegin = 1, IndexState::yxsl = 0, IndexState::hxgz = 0, IndexState::zxgz = 0,
    IndexState::guankashu = 1;
int IndexState::wdtadd = 0, IndexState::wdtzq = 0, IndexState::wdtdf = 0, IndexState::bian = 0,
    IndexState::gameover = 0;

std::unique_ptr<platform::Store> IndexState::kksa;
std::shared_ptr<platform::Sound> IndexState::suissa;
std::shared_ptr<platform::SoundChannel> IndexState::suitda;
double IndexState::trans = 1;

void IndexState::setUp(const std::filesystem::path& storeDir) {
  heroArr.clear();
  kpscarr.clear();
  djArr.clear();
  jinqian = 25000;
  Lsjb = 1;
  Lslc = 0;
  for (int t = 1; t <= 8; ++t) points(t) = 0;
  Lsgo = pdsy = Zhh = Bhh = 0;
  Ahh = 1;
  herowebArr.clear();
  webdsID.clear();
  xzqs = xyflevel = xylevel = timeCount = yxsl = hxgz = zxgz = 0;
  gamebegin = guankashu = 1;
  wdtadd = wdtzq = wdtdf = bian = gameover = 0;
  suissa.reset();
  suitda.reset();
  trans = 1;
  kksa = std::make_unique<platform::Store>(kStoreName, storeDir);
}

void IndexState::save(const std::string& key, Value v) {
  if (!kksa) {
    platform::debugLog("store: write of '", key, "' before the store was opened; ignored");
    return;
  }
  kksa->set(key, std::move(v));
  kksa->flush();
}

Value IndexState::stored(const std::string& key) { return kksa ? kksa->get(key) : Value(); }

double& IndexState::points(int team) {
  static double* const all[8] = {&zdjf1, &zdjf2, &zdjf3, &zdjf4, &zdjf5, &zdjf6, &zdjf7, &zdjf8};
  return *all[std::clamp(team, 1, 8) - 1];
}

Value IndexState::pointsValue() {
  platform::Array a;
  for (int t = 1; t <= 8; ++t) a.emplace_back(points(t));
  return Value(std::move(a));
}

namespace {

Value idsValue(const std::vector<int>& ids) {
  platform::Array a;
  for (int id : ids) a.emplace_back(id);
  return Value(std::move(a));
}

Value namesValue(const std::array<std::string, 8>& names) {
  platform::Array a(names.begin(), names.end());
  return Value(std::move(a));
}

}  // namespace

std::string IndexState::dump() {
  std::ostringstream out;
  auto line = [&](const char* name, const Value& v) { out << name << " = " << platform::encodeJson(v) << '\n'; };
  line("heroArr", velk::herosToValue(heroArr));
  line("kpscarr", idsValue(kpscarr));
  line("djArr", velk::itemsToValue(djArr));
  line("jinqian", jinqian);
  line("Lsjb", Lsjb);
  line("Lslc", Lslc);
  const char* pointNames[8] = {"zdjf1", "zdjf2", "zdjf3", "zdjf4", "zdjf5", "zdjf6", "zdjf7", "zdjf8"};
  for (int t = 1; t <= 8; ++t) line(pointNames[t - 1], points(t));
  line("lsJBa", namesValue(lsJBa));
  line("lsJBb", namesValue(lsJBb));
  line("lsJBc", namesValue(lsJBc));
  line("lsJBcEN", namesValue(lsJBcEN));
  line("Lsgo", Lsgo);
  line("pdsy", pdsy);
  line("Zhh", Zhh);
  line("Ahh", Ahh);
  line("Bhh", Bhh);
  line("herowebArr", velk::herosToValue(herowebArr));
  line("webdsID", webdsID);
  const std::pair<const char*, int*> ints[] = {
      {"xzqs", &xzqs},           {"xyflevel", &xyflevel}, {"xylevel", &xylevel}, {"timeCount", &timeCount},
      {"gamebegin", &gamebegin}, {"yxsl", &yxsl},         {"hxgz", &hxgz},       {"zxgz", &zxgz},
      {"guankashu", &guankashu}, {"wdtadd", &wdtadd},     {"wdtzq", &wdtzq},     {"wdtdf", &wdtdf},
      {"bian", &bian},           {"gameover", &gameover}};
  for (const auto& [name, v] : ints) line(name, *v);
  line("trans", trans);
  return out.str();
}

std::string IndexState::dumpStore() {
  std::ostringstream out;
  if (!kksa) return {};
  for (const auto& key : kksa->keys()) out << key << " = " << platform::encodeJson(kksa->get(key)) << '\n';
  return out.str();
}

// ---------------------------------------------------------------------------
// Loading with checks.

namespace {

bool isWhole(double v, double lo, double hi) { return std::isfinite(v) && v == std::trunc(v) && v >= lo && v <= hi; }

// A whole number in lo..hi: a missing value gives `fallback` quietly (a save
// that never booked a round has no "lslc"); a value of the wrong kind or out
// of range is logged and held to the range.
int loadWhole(const Value& v, const char* key, int lo, int hi, int fallback) {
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
  Value kparr = store.get("kparr");
  std::vector<int> collectionHint;
  if (kparr.isArray())
    for (std::size_t i = 0; i < kparr.size(); ++i)
      if (kparr.at(i).isNumber())
        if (auto id = platform::wholeIn(kparr.at(i).asNumber(), 1, velk::kHeroCount)) collectionHint.push_back(*id);
  p.heroArr = loadRoster(store.get("heroarr"), collectionHint);
  p.kpscarr = loadCollection(kparr, p.heroArr, &p.kpscarrRebuilt);
  p.zdjf = loadPoints(store.get("zdjf"));
  p.Lslc = loadWhole(store.get("lslc"), "lslc", 0, 7, 0);
  p.Lsjb = loadWhole(store.get("lsjb"), "lsjb", 1, 4, 1);
  p.jinqian = loadWhole(store.get("jqian"), "jqian", -2147483647 - 1, 2147483647, 0);
  p.djArr = loadItems(store.get("daojue"));
  return p;
}

}  // namespace game
