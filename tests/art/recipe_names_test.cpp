// The recipe pieces' names, drawn in their plates under the pieces (the
// level board's slots and the gallery show the same plates): every name of
// both scripts whole, none cut at the plate's edge.
#include <gtest/gtest.h>

#include <string>

#include "art/hero_info.h"
#include "art/library.h"
#include "art/recipe_items.h"
#include "platform/sdl/text_rasterizer.h"
#include "support/text_ink.h"

namespace {

struct Script {
  const char* clip;
  std::string (*name)(int frame);
  int wrapping;  // how many of the names take two lines, at the least
};

class RecipeNames : public ::testing::TestWithParam<Script> {};

TEST_P(RecipeNames, EveryNameIsDrawnWholeInItsPlate) {
  testsupport::TextDrawRecorder recorder;
  art::setHeroInfoProvider({});  // drops the pictures drawn so far, so each plate is drawn afresh here
  auto plate = art::build(GetParam().clip);
  int cut = 0, twoLines = 0;
  for (int frame = 1; frame <= art::kRecipeItems; ++frame) {
    ASSERT_TRUE(plate->art()->frameSurface(frame));
    auto draws = recorder.take();
    ASSERT_EQ(draws.size(), 1u) << "frame " << frame;
    const testsupport::TextDraw& name = draws.front();
    EXPECT_EQ(name.text, GetParam().name(frame));
    std::string lost = testsupport::cutGlyphs(name);
    EXPECT_EQ(lost, "") << "frame " << frame << " '" << name.text << "'";
    cut += !lost.empty();
    twoLines += platform::layOutText(name.text, name.format, name.width).size() == 2;
  }
  EXPECT_EQ(cut, 0) << "names cut of " << art::kRecipeItems;
  EXPECT_GE(twoLines, GetParam().wrapping) << "the names that wrap are among them";
}

INSTANTIATE_TEST_SUITE_P(BothScripts, RecipeNames,
                         ::testing::Values(Script{"DaojNameEn", art::recipeItemNameEn, 30},
                                           Script{"DaojName", art::recipeItemNameZh, 0}),
                         [](const auto& info) { return std::string(info.param.clip); });

}  // namespace
