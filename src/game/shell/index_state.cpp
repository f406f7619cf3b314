#include "game/shell/index_state.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "game/velk/hero_codec.h"
#include "game/velk/hero_table.h"
#include "game/shell/gold_sums.h"
#include "game/shell/store_notice.h"
#include "game/velk/num.h"
#include "platform/system/log.h"

namespace game {

using platform::Value;

std::vector<velk::Hero> IndexState::heroArr;
std::vector<int> IndexState::kpscarr;
std::vector<velk::Item> IndexState::djArr;
GoldKeeper IndexState::jinqian{kStartingGold};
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

int IndexState::ndqian = 1000, IndexState::cupStake = 0, IndexState::yflevel = 0;
int IndexState::xyflevel = 0, IndexState::xylevel = 0, IndexState::timeCount = 0,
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
  jinqian = GoldKeeper(kStartingGold);
  Lsjb = 1;
  Lslc = 0;
  for (int t = 1; t <= 8; ++t) points(t) = 0;
  Lsgo = pdsy = Zhh = Bhh = 0;
  Ahh = 1;
  herowebArr.clear();
  webdsID.clear();
  xyflevel = xylevel = timeCount = yxsl = hxgz = zxgz = 0;
  ndqian = 1000;
  cupStake = 0;
  yflevel = 0;
  gamebegin = guankashu = 1;
  wdtadd = wdtzq = wdtdf = bian = gameover = 0;
  suissa.reset();
  suitda.reset();
  trans = 1;
  kksa = std::make_unique<platform::Store>(kStoreName, storeDir);
  watchStore(*kksa);
}

namespace {

// "'heroarr', 'jqian'" for a debug line.
std::string quotedKeys(const std::vector<std::string>& keys) {
  std::string out;
  for (const auto& key : keys) out += (out.empty() ? "'" : ", '") + key + "'";
  return out;
}

}  // namespace

bool IndexState::commit(platform::Store::Batch& batch) {
  if (batch.commit()) return true;
  platform::debugLog("save: writing ", quotedKeys(batch.keys()),
                     " failed; the run goes on and the values stay staged for the next flush");
  return false;
}

bool IndexState::save(std::string_view key, Value v) { return saveAll({{key, std::move(v)}}); }

bool IndexState::saveAll(std::initializer_list<std::pair<std::string_view, Value>> values) {
  if (!kksa) {
    platform::debugLog("store: write before the store was opened; ignored");
    return false;
  }
  auto batch = kksa->batch();
  for (const auto& [key, value] : values) batch.set(key, value);
  return commit(batch);
}

bool IndexState::saveProgress(std::initializer_list<std::string_view> keys) {
  if (!kksa) {
    platform::debugLog("store: write before the store was opened; ignored");
    return false;
  }
  auto batch = kksa->batch();
  for (std::string_view key : keys) batch.set(key, progressValue(key));
  return commit(batch);
}

void IndexState::loadProgress() {
  if (!kksa) return;
  LoadedProgress p = game::loadProgress(*kksa);
  heroArr = velk::deepCopy(p.heroArr);
  kpscarr = p.kpscarr;
  for (int t = 1; t <= 8; ++t) points(t) = p.zdjf[static_cast<std::size_t>(t - 1)];
  Lslc = p.Lslc;
  Lsjb = p.Lsjb;
  jinqian.reset(p.jinqian);
  djArr = p.djArr;
  if (p.kpscarrRebuilt) saveProgress({savekey::kCollection});
}

// Before the first league purchase the games play with the starting gold;
// after it, with the stored gold, read by the rule the league load uses.
// When none can be read, the gold in memory stays once the career is in
// memory; before that (a game opened from the title) the gold in memory is
// no career's, and the game takes what the league load will give. While a
// stake is out, the store holds it too and the gold in memory is what the
// player has: it stays.
void IndexState::readGoldForAGame() {
  if (jinqian.holdsOut()) return;
  if (!hasStored(savekey::kRoster)) {
    jinqian.reset(kStartingGold);
    return;
  }
  if (!kksa) return;
  if (auto gold = storedGold(*kksa)) {
    jinqian.reset(*gold);
  } else if (heroArr.empty()) {
    jinqian.reset(goldWithoutAValue(*kksa));
  }
}

IndexState::StoreTrouble IndexState::storeTrouble() {
  if (!kksa) return StoreTrouble::None;
  if (kksa->heldElsewhere()) return StoreTrouble::InUseElsewhere;
  // Before the file check: a store that reads its values from memory after a
  // write it could not make is one that cannot be written.
  if (kksa->unwritable()) return StoreTrouble::Unwritable;
  return kksa->persistent() ? StoreTrouble::None : StoreTrouble::Unusable;
}

Value IndexState::stored(std::string_view key) { return kksa ? kksa->get(key) : Value(); }

bool IndexState::hasStored(std::string_view key) { return kksa && kksa->has(key); }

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

Value namesValue(const std::array<std::string, 8>& names) {
  platform::Array a(names.begin(), names.end());
  return Value(std::move(a));
}

}  // namespace

std::string IndexState::dump() {
  std::ostringstream out;
  auto line = [&](const char* name, const Value& v) { out << name << " = " << platform::encodeJson(v) << '\n'; };
  line("heroArr", velk::herosToValue(heroArr));
  line("kpscarr", collectionValue(kpscarr));
  line("djArr", velk::itemsToValue(djArr));
  line("jinqian", jinqian.spendable());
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
  // The stakes held out of a bank: the card stake game's out of the gold and
  // the cup game's out of its own. The spinner's bet is not among them: it
  // moves no gold out of a bank (a spin pays or costs the gold directly).
  line("xzqs", gold::add(jinqian.staked(), cupStake));
  const std::pair<const char*, int*> ints[] = {
      {"xyflevel", &xyflevel}, {"xylevel", &xylevel}, {"timeCount", &timeCount},
      {"gamebegin", &gamebegin}, {"yxsl", &yxsl},         {"hxgz", &hxgz},       {"zxgz", &zxgz},
      {"guankashu", &guankashu}, {"wdtadd", &wdtadd},     {"wdtzq", &wdtzq},     {"wdtdf", &wdtdf},
      {"bian", &bian},           {"gameover", &gameover}};
  for (const auto& [name, v] : ints) line(name, *v);
  line("trans", trans);
  line("ndqian", ndqian);
  line("yflevel", yflevel);
  return out.str();
}

std::string IndexState::dumpStore() {
  std::ostringstream out;
  if (!kksa) return {};
  for (const auto& key : kksa->keys()) {
    const platform::StoredValue stored = kksa->read(key);
    if (!stored.damaged()) {
      out << key << " = " << platform::encodeJson(stored.value) << '\n';
    } else {
      // The stored bytes as a JSON text, or null for SQL NULL.
      out << key << " (unreadable) = " << (stored.bytes ? platform::encodeJson(*stored.bytes) : "null") << '\n';
    }
  }
  return out.str();
}

}  // namespace game
