/*
 * Checks how loadProgress turns a save store into a LoadedProgress and how IndexState writes one
 * that loads back the same. The LoadProgress fixture plants a good save; its tests overwrite
 * single keys, capture the log and compare the repaired result. The hero-field and gold suites
 * build their own stores, and the last suites feed huge values to bound what the log writes.
 * Through them all runs one rule: a bad value is replaced and reported, and the load still yields
 * a usable career.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/shell/index_state.h"
#include "game/shell/progress_record.h"
#include "game/velk/hero_codec.h"
#include "game/velk/hero_table.h"
#include "platform/system/log.h"
#include "platform/value/value.h"
#include "support/harness.h"

using game::IndexState;
using platform::Value;

namespace {

// Goes through the game's own encoder, so the planted roster has the shape a real save has, with
// full hero records and not bare IDs.
Value rosterOf(std::initializer_list<int> ids) {
  std::vector<velk::Hero> heroes;
  for (int id : ids) heroes.push_back(velk::deepCopy(velk::herobject::hero(id)));
  return velk::herosToValue(heroes);
}

// A literal that does not parse fails the test with its text, and an absent Value is returned so
// that nothing is dereferenced.
Value json(const char* text) {
  auto v = platform::decodeJson(text);
  EXPECT_TRUE(v) << text;
  return v ? *v : Value();
}

std::vector<int> rosterIds(const std::vector<velk::Hero>& roster) {
  std::vector<int> ids;
  for (const auto& h : roster) ids.push_back(h.ID.toInt());
  return ids;
}

class LoadProgress : public ::testing::Test {
 protected:
  // The collection holds the five roster heroes and 40 as well, so tests can tell a value taken
  // from the collection from one rebuilt out of the roster.
  void SetUp() override {
    dir = testsupport::makeTempDir("load-progress");
    store = std::make_unique<platform::Store>(IndexState::kStoreName, dir);
    store->set("heroarr", rosterOf({31, 32, 33, 34, 35}));
    store->set("kparr", json("[31,32,33,34,35,40]"));
    store->set("zdjf", json("[3,0,6,3,0,3,3,9]"));
    store->set("lslc", 4);
    store->set("lsjb", 2);
    store->set("jqian", 1234);
    store->set("daojue", velk::itemsToValue({velk::daojue::djue(1), velk::daojue::djue(2)}));
  }
  // The store is closed before its folder is removed, so no open database is left in a deleted
  // folder.
  void TearDown() override {
    store.reset();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
  std::unique_ptr<platform::Store> store;
};

}  // namespace

TEST_F(LoadProgress, AGoodSaveLoadsAsStored) {
  platform::LogCapture log;
  auto p = game::loadProgress(*store);
  EXPECT_EQ(rosterIds(p.heroArr), (std::vector<int>{31, 32, 33, 34, 35}));
  EXPECT_EQ(p.kpscarr, (std::vector<int>{31, 32, 33, 34, 35, 40}));
  EXPECT_EQ(p.zdjf[7], 9);
  EXPECT_EQ(p.Lslc, 4);
  EXPECT_EQ(p.Lsjb, 2);
  EXPECT_EQ(p.jinqian, 1234);
  EXPECT_EQ(p.djArr.size(), 2u);
  // The empty log matters as much as the values: a good save must not be reported as repaired.
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(LoadProgress, ASaveWithoutABookedRoundLoadsRoundZeroQuietly) {
  store->set("lslc", Value());
  platform::LogCapture log;
  EXPECT_EQ(game::loadProgress(*store).Lslc, 0);
  EXPECT_TRUE(log.lines().empty());
}

// Each malformed value is repaired, logged, and leaves the rest of the save alone.
TEST_F(LoadProgress, MalformedValuesAreRepairedAndLogged) {
  // `logged` is a fragment that must appear in the captured log, and `check` looks at the one part
  // of the result that the bad value touches.
  struct Case {
    const char* key;
    Value value;
    const char* logged;
    std::function<void(const game::LoadedProgress&)> check;
  };
  // Numbers out of range go to the nearest bound: lsjb lies in 1 to 4, so 9 becomes 4 and 0
  // becomes 1; lslc lies in 0 to 7, so -3 becomes 0 and 12 becomes 7. A value of the wrong kind,
  // such as the text "two", gives the lowest one.
  const std::vector<Case> cases = {
      {"lsjb", 9, "lsjb", [](auto& p) { EXPECT_EQ(p.Lsjb, 4); }},
      {"lsjb", 0, "lsjb", [](auto& p) { EXPECT_EQ(p.Lsjb, 1); }},
      {"lsjb", "two", "lsjb", [](auto& p) { EXPECT_EQ(p.Lsjb, 1); }},
      {"lslc", -3, "lslc", [](auto& p) { EXPECT_EQ(p.Lslc, 0); }},
      {"lslc", 12, "lslc", [](auto& p) { EXPECT_EQ(p.Lslc, 7); }},
      {"jqian", json("{\"$num\":\"NaN\"}"), "jqian", [](auto& p) { EXPECT_EQ(p.jinqian, 0); }},
      {"heroarr", json("[1,2,3]"), "roster",
       [](auto& p) { EXPECT_EQ(rosterIds(p.heroArr), (std::vector<int>{31, 32, 33, 34, 35})); }},
      {"heroarr", rosterOf({31, 32, 33}), "roster short",
       [](auto& p) { EXPECT_EQ(rosterIds(p.heroArr), (std::vector<int>{31, 32, 33, 34, 35})); }},
      {"heroarr", json("[{\"ID\":31},{\"ID\":500},{\"ID\":32},{\"ID\":32},{\"ID\":33},{\"ID\":34}]"), "hero ID 500",
       [](auto& p) {
         // ID 500 and the second 32 are dropped, which leaves 31, 32, 33 and 34. The free fifth
         // slot goes to 35, the first hero of the collection not yet in the roster.
         EXPECT_EQ(rosterIds(p.heroArr), (std::vector<int>{31, 32, 33, 34, 35}));
         EXPECT_TRUE(p.heroArr[0].xl == velk::herobject::hero(31).xl);  // stats restored from the table
       }},
      {"kparr", json("[31,\"x\",0,31]"), "collection",
       [](auto& p) { EXPECT_EQ(p.kpscarr, (std::vector<int>{31, 32, 33, 34, 35})); }},
      {"zdjf", json("[1,2]"), "zdjf", [](auto& p) { EXPECT_EQ(p.zdjf[1], 2); EXPECT_EQ(p.zdjf[7], 0); }},
      {"daojue", json("[{\"ID\":1},{\"ID\":77},7]"), "owned item", [](auto& p) { EXPECT_EQ(p.djArr.size(), 1u); }},
  };
  for (const auto& c : cases) {
    // SetUp and TearDown are called by hand so that each case starts from the good save. The
    // framework's own TearDown afterwards finds a null store and a removed folder, and both of its
    // steps accept that.
    SetUp();
    store->set(c.key, c.value);
    platform::LogCapture log;
    auto p = game::loadProgress(*store);
    EXPECT_TRUE(log.contains(c.logged)) << c.key << " " << platform::encodeJson(c.value);
    c.check(p);
    // Holds for every case, whichever key was damaged: the roster ends up with five heroes.
    EXPECT_EQ(p.heroArr.size(), 5u) << c.key;
    TearDown();
  }
}

TEST_F(LoadProgress, AMissingCollectionIsRebuiltFromTheRoster) {
  store->set("kparr", Value());
  auto p = game::loadProgress(*store);
  EXPECT_TRUE(p.kpscarrRebuilt);
  // 40 is gone because it was stored in the collection alone; the roster cannot bring it back.
  EXPECT_EQ(p.kpscarr, (std::vector<int>{31, 32, 33, 34, 35}));
}

// Slots the roster lost are filled from the collection; entries that are no
// hero ID (huge, infinite, fractional) are passed over, never converted.
TEST_F(LoadProgress, AShortRosterIsFilledFromTheCollectionsHeroIdsOnly) {
  store->set("heroarr", rosterOf({31, 32, 33}));
  store->set("kparr", json("[1e300,{\"$num\":\"Infinity\"},{\"$num\":\"-Infinity\"},2.5,-4e9,40,31]"));
  auto p = game::loadProgress(*store);
  // Of the collection, 31 is already in the roster and 40 is the one other usable ID, so it takes
  // the fourth slot. The fifth gets 34, which neither stored list holds.
  EXPECT_EQ(rosterIds(p.heroArr), (std::vector<int>{31, 32, 33, 40, 34}));
}

TEST(SaveProgress, WritesTheStaticsAsTheLoadReadsThemBack) {
  testsupport::Harness h;
  IndexState::setUp(h.storeDir());
  for (int id : {40, 41, 42, 43, 44}) IndexState::heroArr.push_back(velk::deepCopy(velk::herobject::hero(id)));
  IndexState::heroArr[1].wlsh = IndexState::heroArr[1].wlsh + 12;
  // The trailing 7 is out of order on purpose: the collection must come back in its stored order,
  // not sorted.
  IndexState::kpscarr = {40, 41, 42, 43, 44, 7};
  IndexState::djArr = {velk::daojue::djue(3)};
  IndexState::jinqian.reset(777);
  IndexState::Lsjb = 3;
  IndexState::Lslc = 5;
  // The player's own points are written twice, as the eighth entry of the points list and under
  // kPlayerPoints; both are checked below.
  IndexState::zdjf8 = 9;
  ASSERT_TRUE(IndexState::saveProgress({game::savekey::kRoster, game::savekey::kCollection, game::savekey::kOwnedItems,
                                        game::savekey::kPoints, game::savekey::kRound, game::savekey::kTier,
                                        game::savekey::kGold, game::savekey::kPlayerPoints}));
  // A second Store on the same folder reads what was saved there and not what the statics still
  // hold in memory.
  platform::Store reopened(IndexState::kStoreName, h.storeDir());
  auto p = game::loadProgress(reopened);
  ASSERT_EQ(p.heroArr.size(), 5u);
  EXPECT_TRUE(velk::sameHero(p.heroArr[1], IndexState::heroArr[1]));
  EXPECT_EQ(p.kpscarr, IndexState::kpscarr);
  ASSERT_EQ(p.djArr.size(), 1u);
  EXPECT_TRUE(velk::sameItem(p.djArr[0], velk::daojue::djue(3)));
  EXPECT_EQ(p.jinqian, 777);
  EXPECT_EQ(p.Lsjb, 3);
  EXPECT_EQ(p.Lslc, 5);
  EXPECT_EQ(p.zdjf[7], 9);
  EXPECT_EQ(reopened.get(game::savekey::kPlayerPoints), Value(9));
}

TEST(SaveProgress, AFailedFlushIsLoggedWithItsKeys) {
  testsupport::Harness h;
  // A plain file takes the place of the folder, so the store cannot be opened beneath it and the
  // write has to fail.
  const auto blocker = h.storeDir() / "blocked";
  { std::ofstream(blocker) << "a file where the store folder should be"; }
  IndexState::setUp(blocker);
  platform::LogCapture log;
  // The failure must reach the caller as false and the log with both keys, so that a reader can
  // tell what was not saved.
  EXPECT_FALSE(IndexState::saveAll({{game::savekey::kRoster, Value(platform::Array{})}, {game::savekey::kGold, 5}}));
  EXPECT_TRUE(log.containsAll({"'heroarr', 'jqian'", "failed"}));
  // Moves the statics off the blocked path before the harness goes away.
  IndexState::setUp(h.storeDir());
}

// Each field of a loaded roster hero is held to what play can make of it.
struct HeroFieldCase {
  const char* name;
  // The key under which the hero codec stores the field; it is also the text looked for in the
  // log.
  const char* field;
  Value stored;
  Value loaded;  // what the slot-0 hero (31) holds afterwards
};

class LoadedHeroField : public ::testing::TestWithParam<HeroFieldCase> {};

TEST_P(LoadedHeroField, IsCheckedAgainstWhatPlayCanProduce) {
  const HeroFieldCase& c = GetParam();
  auto dir = testsupport::makeTempDir("hero-field");
  {
    platform::Store store(IndexState::kStoreName, dir);
    Value roster = rosterOf({31, 32, 33, 34, 35});
    // The hero is taken out, edited and put back into slot 0 below, as the edits are made on this
    // separate Value.
    Value hero = roster.at(0);
    hero.set("xl", 2000);  // wounded by nothing: an item raised the cap to 2600
    hero.set("xlsx", 2600);
    // Set last, so that a case about xl or xlsx replaces the base value written just above.
    hero.set(c.field, c.stored);
    roster.mutableArray()[0] = hero;
    store.set("heroarr", roster);
    platform::LogCapture log;
    auto p = game::loadProgress(store);
    ASSERT_EQ(p.heroArr.size(), 5u);
    EXPECT_EQ(velk::heroToValue(p.heroArr[0])[c.field], c.loaded) << c.field;
    // Derived from the case itself: stored and loaded differ exactly when the load had to take the
    // field back, and a log line is expected then and not otherwise.
    const bool changed = !(c.stored == c.loaded);
    EXPECT_EQ(log.contains(c.field), changed) << "a taken-back field is logged, a kept one is not";
  }
  // The block above has closed the store by now, so the folder can go.
  std::filesystem::remove_all(dir);
}

// NaN compares false with every number, so a check that merely rejects values below or above a
// limit would let it through. That is why it has cases of its own.
const double kNaN = std::nan("");

// Bad life falls back to the hero's cap, here 2600, and not to the table, since an item may have
// raised the cap. The other fields fall back to the table's record: a stun of 100 or 1.5 becomes 0
// and is neither clamped nor rounded. Texts are the table's even when the stored one is a valid
// string.
INSTANTIATE_TEST_SUITE_P(
    Fields, LoadedHeroField,
    ::testing::Values(
        HeroFieldCase{"LifeKept", "xl", 1517.5, 1517.5},
        HeroFieldCase{"LifeNaNFromTheCap", "xl", kNaN, 2600},
        HeroFieldCase{"LifeNegativeFromTheCap", "xl", -500, 2600},
        HeroFieldCase{"LifeAboveTheCapFromTheCap", "xl", 9000, 2600},
        HeroFieldCase{"LifeInfiniteFromTheCap", "xl", HUGE_VAL, 2600},
        HeroFieldCase{"CapNegativeFromTheTable", "xlsx", -1, velk::herobject::hero(31).xlsx.value()},
        HeroFieldCase{"CapNaNFromTheTable", "xlsx", kNaN, velk::herobject::hero(31).xlsx.value()},
        HeroFieldCase{"StunKept", "wshj", 7, 7},
        HeroFieldCase{"StunAbove99FromTheTable", "wshj", 100, 0},
        HeroFieldCase{"StunFractionFromTheTable", "wshj", 1.5, 0},
        HeroFieldCase{"InvincibleNegativeFromTheTable", "wd", -2, 0},
        HeroFieldCase{"CooldownNegativeFromTheTable", "jncd1", -1, 0},
        HeroFieldCase{"CooldownNaNFromTheTable", "jncd4", kNaN, 0},
        HeroFieldCase{"ItemUsesKept", "sjcs", 2, 2},
        HeroFieldCase{"ItemUsesAboveTheTableFromTheTable", "sjcs", 99, 5},
        HeroFieldCase{"ItemUsesNegativeFromTheTable", "sjcs", -1, 5},
        HeroFieldCase{"NameNotATextFromTheTable", "name", 12, velk::herobject::hero(31).name.value()},
        HeroFieldCase{"RoleTextNotATextFromTheTable", "yxsm", Value(platform::Array{}),
                      velk::herobject::hero(31).yxsm.value()},
        HeroFieldCase{"RoleTextOfAnOlderBuildFromTheTable", "yxsm", "对敌方单体造成伤害",
                      velk::herobject::hero(31).yxsm.value()},
        HeroFieldCase{"SkillTextOfAnOlderBuildFromTheTable", "jntext2", "旧的技能说明",
                      velk::herobject::hero(31).skill(2).jntext.value()}),
    [](const auto& info) { return std::string(info.param.name); });

// Owned items are the table's: an unknown ID is dropped, and a known one
// shows and applies the table's record whatever the save says.
TEST_F(LoadProgress, OwnedItemsComeFromTheItemTable) {
  // Five entries, two of which survive: 7, and 9 with the table's name, price and effect in place
  // of the stored ones. 13 is not in the table, 2.5 is no whole number, and "1" is a text, which
  // is not converted.
  store->set("daojue", json(R"([{"ID":7},{"ID":9,"name":"假货","addn":5,"sm":"x","jg":1},{"ID":13},{"ID":2.5},{"ID":"1"}])"));
  platform::LogCapture log;
  auto p = game::loadProgress(*store);
  ASSERT_EQ(p.djArr.size(), 2u);
  EXPECT_TRUE(velk::sameItem(p.djArr[0], velk::daojue::djue(7)));
  EXPECT_TRUE(velk::sameItem(p.djArr[1], velk::daojue::djue(9)));
  // Positions in the log count from 0, so item 1 is the altered ID 9 and item 2 is the unknown ID
  // 13.
  EXPECT_TRUE(log.containsAll({"owned item 1", "differs from the item table"}));
  EXPECT_TRUE(log.containsAll({"owned item 2", "names no item"}));
}

struct GoldCase {
  const char* name;
  Value stored;       // absent: no "jqian" row
  bool withHistory;   // a round booked and the collection stored
  int loaded;
};

class LoadedGold : public ::testing::TestWithParam<GoldCase> {};

TEST_P(LoadedGold, IsReadAsAnAmountOrRebuiltWithADebugLine) {
  const GoldCase& c = GetParam();
  auto dir = testsupport::makeTempDir("gold");
  {
    platform::Store store(IndexState::kStoreName, dir);
    store.set("heroarr", rosterOf({31, 32, 33, 34, 35}));
    store.set("jqian", c.stored);
    // A booked round and a stored collection tell a later career from one just begun, which
    // decides what missing gold becomes: 0 with them, and without them 25000 - 22500 = 2500, the
    // rest after five purchases.
    if (c.withHistory) {
      store.set("lslc", 2);
      store.set("kparr", json("[31,32,33,34,35]"));
    }
    platform::LogCapture log;
    EXPECT_EQ(game::loadProgress(store).jinqian, c.loaded);
    // Covers numeric text too: "5000" loads as 5000, yet the conversion must still leave a line.
    if (!c.stored.isNumber()) {
      EXPECT_TRUE(log.contains("'jqian'")) << "never a silent fallback";
    }
  }
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, LoadedGold,
    ::testing::Values(GoldCase{"Number", 5000, true, 5000},
                      GoldCase{"NumericText", "5000", true, 5000},
                      GoldCase{"NegativeNumericText", "-20", true, 0},
                      GoldCase{"WordsAreNoAmount", "lots", true, 0},
                      GoldCase{"MissingLaterInTheCareer", Value(), true, 0},
                      GoldCase{"MissingRightAfterTheFirstPurchase", Value(), false, 25000 - 5 * 4500}),
    [](const auto& info) { return std::string(info.param.name); });

// The debug log stays readable whatever a save holds: one value's repairs
// write at most kMostLinesPerValue lines and one that counts the rest, and
// a line quotes at most kMostQuotedBytes of a value.
namespace {

constexpr std::size_t kMostLineBytes = platform::kMostQuotedBytes + 200;  // a quote and the words around it

// A valid array of 340,000 numbers, none of them a hero or an item: about 1 MB.
Value hugeArrayOfNumbers() {
  // "-1" with its comma takes three bytes, so the text comes to 1,020,001 bytes. It must stay
  // within kMaxStoredValueBytes, which the check below guards.
  std::string text = "[";
  for (int i = 0; i < 340'000; ++i) text += i ? ",-1" : "-1";
  text += "]";
  EXPECT_LE(text.size(), platform::kMaxStoredValueBytes);
  return json(text.c_str());
}

struct HugeArray {
  const char* key;
  std::size_t lines;  // the repair lines it causes
};

class LoadProgressOfAHugeArray : public LoadProgress, public ::testing::WithParamInterface<HugeArray> {};

TEST_P(LoadProgressOfAHugeArray, WritesAFewLinesAndCountsTheRest) {
  const HugeArray& c = GetParam();
  store->set(c.key, hugeArrayOfNumbers());
  platform::LogCapture log;
  const game::LoadedProgress p = game::loadProgress(*store);
  EXPECT_EQ(rosterIds(p.heroArr), (std::vector<int>{31, 32, 33, 34, 35}));
  const std::string subject = "save: '" + std::string(c.key) + "': ";
  // The repairs past the limit are not written out but counted in one line, so the number left out
  // is the case's total less kMostLinesPerValue.
  EXPECT_TRUE(log.contains(subject + std::to_string(c.lines - platform::kMostLinesPerValue) + " more lines left out"));
  // The 10 leave room for the counting line and for a few lines about other keys.
  EXPECT_LE(log.lines().size(), platform::kMostLinesPerValue + 10);
  for (const auto& line : log.lines()) EXPECT_LE(line.size(), kMostLineBytes) << line.substr(0, 200);
}

const HugeArray kHugeArrays[] = {
    {"heroarr", 340'000 + 5},  // each entry dropped, then five heroes of the collection fill the roster
    {"daojue", 340'000},       // each entry names no item
    {"kparr", 340'000 + 1},    // each entry dropped, then the roster heroes added, told once
};

INSTANTIATE_TEST_SUITE_P(Keys, LoadProgressOfAHugeArray, ::testing::ValuesIn(kHugeArrays),
                         [](const auto& info) { return std::string(info.param.key); });

class LoadProgressOfAHugeText : public LoadProgress, public ::testing::WithParamInterface<const char*> {};

TEST_P(LoadProgressOfAHugeText, QuotesAFewHundredBytesOfIt) {
  const std::string huge(1'000'000, 'x');
  store->set(GetParam(), Value(huge));
  platform::LogCapture log;
  // The result is ignored, as this test is about the length of the log lines alone.
  game::loadProgress(*store);
  // The quote is cut short but gives the full size: a million characters and the two quotation
  // marks of the JSON text make 1000002 bytes.
  EXPECT_TRUE(log.containsAll({"'" + std::string(GetParam()) + "'", "xxx... (1000002 bytes)"}));
  for (const auto& line : log.lines()) EXPECT_LE(line.size(), kMostLineBytes) << line.substr(0, 200);
}

// These keys hold numbers or a list of them, so a long text of letters is malformed for each and
// has to be quoted in the log.
INSTANTIATE_TEST_SUITE_P(Keys, LoadProgressOfAHugeText, ::testing::Values("jqian", "zdjf", "lslc", "lsjb"));

}  // namespace
