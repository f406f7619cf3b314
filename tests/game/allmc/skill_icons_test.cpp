// The skill icons, drawn from the game's hero table, tell a skill and never
// its hero: the skill quiz asks the player to find one hero's four icons among
// the others, so no mark may tie the four together.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "art/hero_info.h"
#include "art/library.h"
#include "game/allmc/picture_frames.h"
#include "game/shell/hero_facts.h"
#include "platform/sdl/text_rasterizer.h"

namespace {

constexpr int kHeroes = 111;
constexpr int kIcons = 4 * kHeroes;
constexpr int kBlock = 5;      // an icon is compared in patches of 5 × 5 pixels
constexpr int kTolerance = 12; // patches agree when no channel's mean differs by more
// The patches on which a hero's four icons agree are a mark of that hero
// when at most this many of the other 440 icons agree with them on all of them.
constexpr int kFewOthers = 5;

// The mean colour of every patch of one icon, channel by channel.
using Patches = std::vector<std::array<int, 4>>;

Patches patchesOf(const platform::Surface& icon) {
  const int across = icon.width / kBlock, down = icon.height / kBlock;
  Patches patches(static_cast<std::size_t>(across * down), {0, 0, 0, 0});
  for (int y = 0; y < down * kBlock; ++y)
    for (int x = 0; x < across * kBlock; ++x) {
      std::uint32_t p = icon.at(x, y);
      auto& sum = patches[static_cast<std::size_t>((y / kBlock) * across + x / kBlock)];
      sum[0] += static_cast<int>(platform::alphaOf(p));
      sum[1] += static_cast<int>(platform::redOf(p) * platform::alphaOf(p) / 255);
      sum[2] += static_cast<int>(platform::greenOf(p) * platform::alphaOf(p) / 255);
      sum[3] += static_cast<int>(platform::blueOf(p) * platform::alphaOf(p) / 255);
    }
  for (auto& patch : patches)
    for (int& channel : patch) channel /= kBlock * kBlock;
  return patches;
}

bool agree(const std::array<int, 4>& a, const std::array<int, 4>& b) {
  for (std::size_t c = 0; c < 4; ++c)
    if (std::abs(a[c] - b[c]) > kTolerance) return false;
  return true;
}

class SkillIcons : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    platform::installTextRasterizer();
    art::setHeroInfoProvider(game::heroInfo);
  }
  static void TearDownTestSuite() { art::setHeroInfoProvider({}); }

  // The patches of every icon as the quiz's cells show them, by frame - 1.
  static std::vector<Patches> quizIcons() {
    auto cell = art::build("jnku");
    std::vector<Patches> icons;
    for (int frame = 1; frame <= kIcons; ++frame) {
      auto surface = cell->art()->frameSurface(frame);
      EXPECT_TRUE(surface) << "frame " << frame;
      icons.push_back(surface ? patchesOf(*surface) : Patches{});
    }
    return icons;
  }
};

// Whatever a hero's four icons have in common (the patches on which all four
// agree: the tile's corners, a kind that all four skills share, a cooldown
// they share) many icons of other heroes have as well.
TEST_F(SkillIcons, NoHerosFourIconsShareAMarkThatOtherIconsLack) {
  const std::vector<Patches> icons = quizIcons();
  const std::size_t patches = icons.front().size();
  ASSERT_GT(patches, 100u);
  for (int hero = 1; hero <= kHeroes; ++hero) {
    std::vector<std::size_t> own;
    for (int slot = 1; slot <= 4; ++slot) own.push_back(static_cast<std::size_t>(allmc::skillIconFrame(hero, slot) - 1));
    const Patches& first = icons[own[0]];
    auto agreesOnAll = [&](const Patches& icon, const std::vector<std::size_t>& where) {
      return std::all_of(where.begin(), where.end(), [&](std::size_t p) { return agree(icon[p], first[p]); });
    };
    std::vector<std::size_t> shared;
    for (std::size_t p = 0; p < patches; ++p)
      if (std::all_of(own.begin(), own.end(), [&](std::size_t i) { return agree(icons[i][p], first[p]); }))
        shared.push_back(p);
    int others = 0;
    for (std::size_t i = 0; i < icons.size(); ++i)
      if (std::find(own.begin(), own.end(), i) == own.end() && agreesOnAll(icons[i], shared)) ++others;
    EXPECT_GT(others, kFewOthers) << "hero " << hero << ": only " << others << " other icons look like its four on the "
                                  << shared.size() << " patches where those agree";
  }
}

// The quiz's cells are the skill icons that every panel shows.
TEST_F(SkillIcons, TheQuizCellsShowTheSameIconsAsThePanels) {
  auto cell = art::build("jnku"), icon = art::build("skillIcon");
  for (int frame : {1, 2, 57, 200, 443, 444}) {
    auto a = cell->art()->frameSurface(frame), b = icon->art()->frameSurface(frame);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->pixels, b->pixels) << "frame " << frame;
  }
}

}  // namespace
