// A first run stored by an earlier build (tests/fixtures/stores/first_run)
// loads as that run left it, and the store command shows it line for line
// as that build did.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "game/shell/index_state.h"
#include "game/velk/hero_codec.h"
#include "game/velk/hero_table.h"
#include "platform/system/log.h"
#include "support/harness.h"

using game::IndexState;

namespace {

const std::filesystem::path kFixture = std::filesystem::path(CARDLEAGUE_SOURCE_DIR) / "tests/fixtures/stores/first_run";

std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FixtureCareer : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(kFixture / "vaqtrnHD.sqlite", h.storeDir() / "vaqtrnHD.sqlite",
                               std::filesystem::copy_options::overwrite_existing);
    IndexState::setUp(h.storeDir());
  }
  testsupport::Harness h;
};

TEST_F(FixtureCareer, TheFirstRunLoadsAsItWasStored) {
  platform::LogCapture log;
  const game::LoadedProgress p = game::loadProgress(*IndexState::kksa);
  const std::vector<int> bought = {33, 36, 38, 45, 52};
  ASSERT_EQ(p.heroArr.size(), bought.size());
  for (std::size_t i = 0; i < bought.size(); ++i) {
    EXPECT_TRUE(velk::sameHero(p.heroArr[i], velk::herobject::hero(bought[i]))) << "slot " << i;
  }
  EXPECT_EQ(p.kpscarr, bought);
  EXPECT_FALSE(p.kpscarrRebuilt);
  EXPECT_EQ(p.jinqian, 25000 - 5 * 4500);
  EXPECT_EQ(p.Lsjb, 1);
  EXPECT_EQ(p.Lslc, 0);
  EXPECT_EQ(p.zdjf, (std::array<double, 8>{}));
  ASSERT_EQ(p.djArr.size(), 2u);
  EXPECT_TRUE(velk::sameItem(p.djArr[0], velk::daojue::djue(1)));
  EXPECT_TRUE(velk::sameItem(p.djArr[1], velk::daojue::djue(2)));
  // Hero 52's role text was reworded after this store was written; the
  // panels show the table's wording, and nothing else needed repair.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.containsAll({"hero 52", "yxsm", "the table's"}));
}

TEST_F(FixtureCareer, TheStoreCommandShowsItAsTheEarlierBuildDid) {
  EXPECT_EQ(IndexState::dumpStore(), readText(kFixture / "store.txt"));
}

}  // namespace
