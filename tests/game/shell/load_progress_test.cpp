#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/shell/index_state.h"
#include "game/velk/hero_codec.h"
#include "game/velk/hero_table.h"
#include "platform/system/log.h"
#include "platform/value/value.h"
#include "support/harness.h"

using game::IndexState;
using platform::Value;

namespace {

Value rosterOf(std::initializer_list<int> ids) {
  std::vector<velk::Hero> heroes;
  for (int id : ids) heroes.push_back(velk::deepCopy(velk::herobject::hero(id)));
  return velk::herosToValue(heroes);
}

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
  struct Case {
    const char* key;
    Value value;
    const char* logged;
    std::function<void(const game::LoadedProgress&)> check;
  };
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
         EXPECT_EQ(rosterIds(p.heroArr), (std::vector<int>{31, 32, 33, 34, 35}));
         EXPECT_TRUE(p.heroArr[0].xl == velk::herobject::hero(31).xl);  // stats restored from the table
       }},
      {"kparr", json("[31,\"x\",0,31]"), "collection",
       [](auto& p) { EXPECT_EQ(p.kpscarr, (std::vector<int>{31, 32, 33, 34, 35})); }},
      {"zdjf", json("[1,2]"), "zdjf", [](auto& p) { EXPECT_EQ(p.zdjf[1], 2); EXPECT_EQ(p.zdjf[7], 0); }},
      {"daojue", json("[{\"ID\":1},{\"ID\":77},7]"), "owned item", [](auto& p) { EXPECT_EQ(p.djArr.size(), 1u); }},
  };
  for (const auto& c : cases) {
    SetUp();
    store->set(c.key, c.value);
    platform::LogCapture log;
    auto p = game::loadProgress(*store);
    EXPECT_TRUE(log.contains(c.logged)) << c.key << " " << platform::encodeJson(c.value);
    c.check(p);
    EXPECT_EQ(p.heroArr.size(), 5u) << c.key;
    TearDown();
  }
}

TEST_F(LoadProgress, AMissingCollectionIsRebuiltFromTheRoster) {
  store->set("kparr", Value());
  auto p = game::loadProgress(*store);
  EXPECT_TRUE(p.kpscarrRebuilt);
  EXPECT_EQ(p.kpscarr, (std::vector<int>{31, 32, 33, 34, 35}));
}

// Slots the roster lost are filled from the collection; entries that are no
// hero ID (huge, infinite, fractional) are passed over, never converted.
TEST_F(LoadProgress, AShortRosterIsFilledFromTheCollectionsHeroIdsOnly) {
  store->set("heroarr", rosterOf({31, 32, 33}));
  store->set("kparr", json("[1e300,{\"$num\":\"Infinity\"},{\"$num\":\"-Infinity\"},2.5,-4e9,40,31]"));
  auto p = game::loadProgress(*store);
  EXPECT_EQ(rosterIds(p.heroArr), (std::vector<int>{31, 32, 33, 40, 34}));
}

TEST(SaveProgress, WritesTheStaticsAsTheLoadReadsThemBack) {
  testsupport::Harness h;
  IndexState::setUp(h.storeDir());
  for (int id : {40, 41, 42, 43, 44}) IndexState::heroArr.push_back(velk::deepCopy(velk::herobject::hero(id)));
  IndexState::heroArr[1].wlsh = IndexState::heroArr[1].wlsh + 12;
  IndexState::kpscarr = {40, 41, 42, 43, 44, 7};
  IndexState::djArr = {velk::daojue::djue(3)};
  IndexState::jinqian = 777;
  IndexState::Lsjb = 3;
  IndexState::Lslc = 5;
  IndexState::zdjf8 = 9;
  ASSERT_TRUE(IndexState::saveProgress({game::savekey::kRoster, game::savekey::kCollection, game::savekey::kOwnedItems,
                                        game::savekey::kPoints, game::savekey::kRound, game::savekey::kTier,
                                        game::savekey::kGold, game::savekey::kPlayerPoints}));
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
  const auto blocker = h.storeDir() / "blocked";
  { std::ofstream(blocker) << "a file where the store folder should be"; }
  IndexState::setUp(blocker);
  platform::LogCapture log;
  EXPECT_FALSE(IndexState::saveAll({{game::savekey::kRoster, Value(platform::Array{})}, {game::savekey::kGold, 5}}));
  EXPECT_TRUE(log.containsAll({"'heroarr', 'jqian'", "failed"}));
  IndexState::setUp(h.storeDir());
}
