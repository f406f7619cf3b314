// The hero facts that the art draws cards, icons and panels from: the
// game's hero table, in the game and in the gallery tool alike; and the
// gallery's scenes drawn from the game's hero and item tables.
#include "game/shell/hero_facts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "art/preview.h"
#include "game/shell/item_facts.h"
#include "game/velk/hero_table.h"
#include "platform/display/png.h"
#include "platform/display/software_renderer.h"
#include "platform/sdl/text_rasterizer.h"
#include "support/process.h"

namespace {

TEST(HeroFacts, AreTheHeroTablesRecords) {
  EXPECT_EQ(game::heroInfo(1).name, "流浪剑客");
  for (int id = 1; id <= velk::kHeroCount; ++id) {
    SCOPED_TRACE("hero " + std::to_string(id));
    const velk::Hero& record = velk::herobject::hero(id);
    art::HeroInfo facts = game::heroInfo(id);
    EXPECT_EQ(facts.id, id);
    EXPECT_EQ(facts.name, record.name.value_or("?"));
    EXPECT_NE(facts.name, art::placeholderHero(id).name);
    EXPECT_EQ(facts.role, record.yxsm.value_or("?"));
    EXPECT_EQ(facts.life, record.xlsx.value());
    EXPECT_EQ(facts.price, record.gmjg.value());
    for (int slot = 1; slot <= 4; ++slot)
      EXPECT_EQ(facts.skillTexts[static_cast<std::size_t>(slot - 1)], record.skill(slot).jntext.value_or("?"));
  }
}

// The gallery tool run into a folder of its own.
class Gallery : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::filesystem::temp_directory_path() / ("cardleague-gallery-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    run_ = testsupport::runCommand(std::string(CARDLEAGUE_BINARY_DIR) + "/gallery " + dir_.string() + " 2>&1");
    platform::installTextRasterizer();
    platform::installSubtreeRasterizer();
  }
  static void TearDownTestSuite() {
    std::filesystem::remove_all(dir_);
    useTables(false);
    platform::setTextRasterizer({});
  }

  static platform::Surface written(const std::string& file) {
    std::ifstream in(dir_ / file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto picture = platform::decodePng(bytes);
    EXPECT_TRUE(picture) << file;
    return picture ? *picture : platform::Surface(1, 1);
  }

  // The heroes and items of the game's tables, or the art's placeholders.
  static void useTables(bool tables) {
    art::setHeroInfoProvider(tables ? art::HeroInfoProvider(game::heroInfo) : nullptr);
    art::setItemInfoProvider(tables ? art::ItemInfoProvider(game::itemInfo) : nullptr);
  }

  // How many pixels of the scene as the gallery wrote it differ from the
  // scene drawn here from the game's tables or from the placeholders.
  static int pixelsApart(const std::string& scene, bool fromTables) {
    useTables(fromTables);
    platform::SoftwareRenderer renderer(1024, 768);
    const platform::Surface& drawn = renderer.render(*art::preview::scene(scene));
    platform::Surface file = written("scene_" + scene + ".png");
    if (file.width != drawn.width || file.height != drawn.height) return drawn.width * drawn.height;
    int apart = 0;
    for (std::size_t i = 0; i < drawn.pixels.size(); ++i) apart += (drawn.pixels[i] | 0xff000000u) != (file.pixels[i] | 0xff000000u);
    return apart;
  }

  static inline std::filesystem::path dir_;
  static inline testsupport::CommandRun run_;
};

TEST_F(Gallery, DrawsItsScenesWithTheHeroesAndItemsOfTheGamesTables) {
  ASSERT_EQ(run_.status, 0) << run_.out;
  for (const char* scene : {"gallery", "purchase", "panel", "hubPanel", "battle", "item"}) {
    SCOPED_TRACE(scene);
    EXPECT_EQ(pixelsApart(scene, true), 0) << "the scene as drawn from the hero and item tables";
    EXPECT_GT(pixelsApart(scene, false), 1000) << "and not as drawn from the placeholders";
  }
}

}  // namespace
