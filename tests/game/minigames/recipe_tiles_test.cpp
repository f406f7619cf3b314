// The recipe table and its tiles: what each composed item is made of, the
// hand-over of a target tile's recipe into the plant list, the names in the
// player's language.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <memory>
#include <set>

#include "art/recipe_items.h"
#include "game/minigames/Daoj.h"
#include "game/minigames/djheC.h"
#include "game/minigames/recipe_table.h"
#include "game/shell/androidclose.h"
#include "platform/display/stage.h"
#include "platform/runtime.h"
#include "platform/system/language.h"
#include "support/harness.h"

using game::Daoj;
using game::DaojA;
using game::djheC;
using game::recipeOf;

namespace {

std::vector<int> recipe(int item) {
  auto row = recipeOf(item);
  return {row.begin(), row.end()};
}

// The plant list is static and outlives a test, so it is emptied here or entries of an earlier
// test would be counted. The language override is global too, and the destructor takes it back.
struct PieceRun {
  explicit PieceRun(const char* lang = "zh-CN") { platform::setLanguageOverride(lang); djheC::mubiarr.clear(); }
  ~PieceRun() { platform::setLanguageOverride(""); }
  testsupport::Harness h;
};

// Sets the item first and then arms the piece with setFamen(1). The caller must keep the returned
// pointer until the tick has run, since nothing else holds the piece.
std::shared_ptr<Daoj> armedTarget(int item) {
  auto tile = std::make_shared<Daoj>();
  tile->gotoAndStop(item);
  tile->setFamen(1);
  return tile;
}

}  // namespace

TEST(RecipeTable, NinetyNineRowsCountedByTheirNumberOfComponents) {
  std::map<std::size_t, int> rowsBySize;
  // Items 25 to 123 make 99 rows, and the sizes add up to that: 11 + 68 + 18 + 2.
  for (int item = 25; item <= 123; ++item) ++rowsBySize[recipeOf(item).size()];
  EXPECT_EQ(rowsBySize, (std::map<std::size_t, int>{{1, 11}, {2, 68}, {3, 18}, {4, 2}}));
  EXPECT_EQ(recipe(31), (std::vector<int>{2, 14, 14, 5}));
  EXPECT_EQ(recipe(88), (std::vector<int>{20, 18, 14, 14}));
  // Items without a recipe, and numbers outside the table on either side, give an empty row and no
  // error.
  for (int outside : {-1, 0, 1, 24, 124}) EXPECT_TRUE(recipeOf(outside).empty()) << outside;
}

TEST(RecipeTable, ComponentsAreLowerItemsBetweenTwoAndFiftyFour) {
  std::set<int> used;
  for (int item = 25; item <= 123; ++item)
    for (int c : recipeOf(item)) {
      // As each component has a lower number than its item, no item can be part of itself, not
      // even by way of another one.
      EXPECT_LT(c, item) << "item " << item;
      EXPECT_GE(c, 2) << "item " << item;
      EXPECT_LE(c, 54) << "item " << item;
      used.insert(c);
    }
  for (int unused : {1, 4, 7, 8, 48}) EXPECT_EQ(used.count(unused), 0u) << unused;
}

TEST(RecipeTable, SomeItemsShareOneRecipe) {
  EXPECT_EQ(recipe(25), recipe(36));
  EXPECT_EQ(recipe(36), recipe(75));
  EXPECT_EQ(recipe(47), recipe(92));
  EXPECT_EQ(recipe(53), recipe(54));
  // A component can be listed twice, and each entry stands for a slot of its own.
  EXPECT_EQ(recipe(26), (std::vector<int>{24, 24}));
}

TEST(RecipeItems, EveryItemHasItsOwnNameInBothLanguages) {
  std::set<std::string> zh, en;
  for (int item = 1; item <= art::kRecipeItems; ++item) {
    // insert reports false for a name that is already in the set, so two items with the same name
    // fail here.
    EXPECT_TRUE(zh.insert(art::recipeItemNameZh(item)).second) << item;
    EXPECT_TRUE(en.insert(art::recipeItemNameEn(item)).second) << item;
  }
  EXPECT_EQ(art::recipeItemNameEn(1), "Iron Blade");
  EXPECT_EQ(art::recipeItemNameZh(1), "铁剑");
  EXPECT_TRUE(art::recipeItemNameEn(124).empty());
}

TEST(RecipeHandOver, ATargetPieceHandsItsRecipeOverOnTheNextTickOnly) {
  PieceRun run;
  auto tile = armedTarget(31);
  EXPECT_TRUE(djheC::mubiarr.empty()) << "never in the handler that arms it";
  run.h.frames(1);
  EXPECT_EQ(djheC::mubiarr, (std::vector<int>{2, 14, 14, 5}));
  // The hand-over disarms the piece by itself.
  EXPECT_EQ(tile->famen(), 0);
  // Arming it again changes nothing, and the list stays at four entries instead of growing to
  // eight.
  tile->setFamen(1);
  run.h.frames(5);
  EXPECT_EQ(djheC::mubiarr.size(), 4u) << "a piece hands over once in its life";
  EXPECT_FALSE(tile->ticking());
}

// Equal recipes are not merged: each target adds its own 24, so the grid gets a piece for each of
// the three boards.
TEST(RecipeHandOver, ThreeTargetsWithOneRecipeAppendItThreeTimes) {
  PieceRun run;
  std::vector<std::shared_ptr<Daoj>> targets{armedTarget(25), armedTarget(36), armedTarget(75)};
  run.h.frames(1);
  EXPECT_EQ(djheC::mubiarr, (std::vector<int>{24, 24, 24}));
}

TEST(RecipeHandOver, ABasicItemHandsNothingOverAndStopsChecking) {
  PieceRun run;
  // Item 7 has no recipe, yet the first tick still uses up the piece's one chance. Giving it item
  // 31 and arming it again therefore comes too late.
  auto tile = armedTarget(7);
  run.h.frames(1);
  EXPECT_TRUE(djheC::mubiarr.empty());
  EXPECT_FALSE(tile->ticking());
  tile->gotoAndStop(31);
  tile->setFamen(1);
  run.h.frames(2);
  EXPECT_TRUE(djheC::mubiarr.empty());
}

TEST(RecipeHandOver, AnUnarmedPieceNeverHandsOverHoweverOftenItIsClicked) {
  PieceRun run;
  auto tile = std::make_shared<Daoj>();
  tile->gotoAndStop(88);
  // Unlike the armed targets, this piece has to be on the stage, because taps must reach it.
  platform::stage().addChild(tile);
  run.h.frames(1);
  for (int i = 0; i < 3; ++i) run.h.tapAt(32, 32);
  run.h.frames(30);
  EXPECT_TRUE(djheC::mubiarr.empty());
  // Three clicks leave four entries and not twelve, so each look-up replaces the last one. The
  // clicks fill only the piece's own list and leave the shared plant list alone.
  EXPECT_EQ(tile->djarr, (std::vector<int>{20, 18, 14, 14})) << "a click looks the recipe up";
  EXPECT_EQ(tile->currentFrame(), 88);
  EXPECT_EQ(tile->famen(), 0);
  EXPECT_FALSE(tile->ticking()) << "nothing of a waiting piece runs on every tick";
}

// The level screen keeps its target pieces out of the display: frame ticks
// must reach them all the same.
TEST(RecipeHandOver, APieceOutsideTheDisplayStillHandsOver) {
  PieceRun run;
  auto tile = armedTarget(46);
  // These two checks keep the test honest: without them a piece that had got onto the stage would
  // pass for the wrong reason.
  ASSERT_FALSE(tile->onStage());
  ASSERT_EQ(tile->parent(), nullptr);
  run.h.frames(1);
  EXPECT_EQ(djheC::mubiarr, (std::vector<int>{23, 18, 34}));
}

TEST(PieceNames, TheNamesFollowTheFrameSetBeforeTheFirstTickOnly) {
  PieceRun run;
  auto tile = std::make_shared<Daoj>();
  tile->gotoAndStop(60);
  // Setting the frame does not touch the names; they stay on frame 1 until the first tick copies
  // the item number.
  EXPECT_EQ(tile->Cnname().currentFrame(), 1);
  run.h.frames(1);
  EXPECT_EQ(tile->Cnname().currentFrame(), 60);
  EXPECT_EQ(tile->Enname().currentFrame(), 60);
  tile->gotoAndStop(61);
  run.h.frames(2);
  EXPECT_EQ(tile->Cnname().currentFrame(), 60) << "a later change leaves the names";
}

TEST(PieceNames, ASlotShowsNoMissingMarkUntilItsMakerShowsIt) {
  PieceRun run;
  DaojA slot;
  // The level screen turns this mark on for its open slots, so it must start hidden.
  EXPECT_FALSE(slot.whao().visible());
  EXPECT_TRUE(slot.Cnname().visible());
}

// The language as --lang or the system locale gives it, the tag the game
// keeps, and whether the Chinese forms show: the piece's name layer and the
// back-key notice follow the one rule.
struct LanguageCase {
  // `given` is the raw text handed to the override, `kept` is the tag after it was tidied up, and
  // `chinese` says which name layer must show.
  const char* given;
  const char* kept;
  bool chinese;
};

class PieceLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(PieceLanguage, ChineseNamesOnlyForMainlandAndTaiwanChinese) {
  // The override has to be in place before the pieces and the notice are made, as they are checked
  // without a tick in between.
  PieceRun run(GetParam().given);
  EXPECT_EQ(platform::systemLanguage(), GetParam().kept);
  Daoj tile;
  DaojA slot;
  EXPECT_EQ(tile.lang, GetParam().kept);
  // The casts give both pointers one type, which the brace list needs for the loop.
  for (Daoj* piece : {static_cast<Daoj*>(&tile), static_cast<Daoj*>(&slot)}) {
    // One name layer shows and the other is hidden, never both.
    EXPECT_EQ(piece->Cnname().visible(), GetParam().chinese);
    EXPECT_EQ(piece->Enname().visible(), !GetParam().chinese);
  }
  game::androidclose notice;
  EXPECT_EQ(notice.lang, GetParam().kept);
  EXPECT_EQ(notice.childAs<platform::TextField>("texs").text(),
            GetParam().chinese ? "再次按下BACK键将关闭此软件" : "Click this button again to close the software");
}

// Underscores turn into hyphens, the encoding suffix is dropped and the letter case is set right,
// so "zh_hant_tw" becomes "zh-Hant-TW", while "C" becomes "en-US". Script and region must go
// together: "zh-Hans-TW" does not count as Chinese here.
INSTANTIATE_TEST_SUITE_P(
    Languages, PieceLanguage,
    ::testing::Values(LanguageCase{"zh-CN", "zh-CN", true}, LanguageCase{"zh-TW", "zh-TW", true},
                      LanguageCase{"zh-Hans-CN", "zh-Hans-CN", true}, LanguageCase{"zh-Hant-TW", "zh-Hant-TW", true},
                      LanguageCase{"zh_CN.UTF-8", "zh-CN", true}, LanguageCase{"zh_hant_tw", "zh-Hant-TW", true},
                      LanguageCase{"zh-cn", "zh-CN", true}, LanguageCase{"zh-SG", "zh-SG", false},
                      LanguageCase{"zh-HK", "zh-HK", false}, LanguageCase{"zh-Hans-SG", "zh-Hans-SG", false},
                      LanguageCase{"zh-Hant-HK", "zh-Hant-HK", false}, LanguageCase{"zh_SG.UTF-8", "zh-SG", false},
                      LanguageCase{"zh_HK", "zh-HK", false}, LanguageCase{"zh-MO", "zh-MO", false},
                      LanguageCase{"zh-Hant", "zh-Hant", false}, LanguageCase{"zh-Hans-TW", "zh-Hans-TW", false},
                      LanguageCase{"zh", "zh", false}, LanguageCase{"en-US", "en-US", false},
                      LanguageCase{"ja-JP", "ja-JP", false}, LanguageCase{"fr-FR", "fr-FR", false},
                      LanguageCase{"C", "en-US", false}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores in these names, so the rest is
      // dropped. That makes "zh-HK" and "zh_HK" alike, and the index at the end keeps the names
      // unique.
      std::string name;
      for (char c : std::string(info.param.given))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
      return name + "_" + std::to_string(info.index);
    });

// This function compares the tag as it stands. "zh-cn" fails here although the same text passes as
// an override, because there it is first turned into "zh-CN".
TEST(PieceLanguageTag, OnlyTheExactChineseTagsReadChinese) {
  for (const char* tag : {"zh-CN", "zh-TW", "zh-Hans-CN", "zh-Hant-TW"})
    EXPECT_TRUE(platform::isMainlandOrTaiwanChinese(tag)) << tag;
  for (const char* tag : {"zh-SG", "zh-HK", "zh-Hans-SG", "zh-Hant-HK", "zh", "zh-cn", "zh-Hant-CN", "en-US", ""})
    EXPECT_FALSE(platform::isMainlandOrTaiwanChinese(tag)) << tag;
}
