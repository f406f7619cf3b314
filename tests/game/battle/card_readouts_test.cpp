// The battle cards' read-outs. Life: rounded to one decimal place for
// the player while the record keeps its exact value, and drawn whole inside
// the card at every life a battle can reach. A fallen hero: the fallen mark.
#include <gtest/gtest.h>

#include <cmath>

#include "battle_fixture.h"
#include "game/battle/fbgame.h"
#include "game/battle/game.h"
#include "game/battle/gamepk.h"
#include "game/velk/hero_codec.h"
#include "game/velk/hero_table.h"
#include "platform/display/text_field.h"
#include "platform/sdl/text_rasterizer.h"

using battletest::BattleRun;
using battletest::CardRef;
using battletest::Side;

namespace {

// Text fields draw with the game's font while it is alive.
struct GameFont {
  GameFont() { platform::installTextRasterizer(); }
  ~GameFont() { platform::setTextRasterizer({}); }
};

// The columns of the text field's pixels that carry ink, in stage
// coordinates; an empty rectangle when nothing is drawn.
platform::Rect inkOf(const platform::TextField& field) {
  platform::SurfacePtr pixels = field.contentSurface();
  if (!pixels) return {};
  int first = pixels->width, last = -1;
  for (int y = 0; y < pixels->height; ++y)
    for (int x = 0; x < pixels->width; ++x)
      if (platform::alphaOf(pixels->at(x, y)) != 0) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  if (last < 0) return {};
  platform::Point left = field.localToGlobal({static_cast<double>(first), 0});
  platform::Point right = field.localToGlobal({static_cast<double>(last + 1), field.height()});
  return {left.x, left.y, right.x - left.x, right.y - left.y};
}

// The read-out is drawn whole: not cut at its field's edges, and inside the card.
void expectInsideTheCard(const Coins& card) {
  GameFont font;
  const platform::TextField& field = card.xl();
  platform::SurfacePtr pixels = field.contentSurface();
  ASSERT_TRUE(pixels) << "the life is drawn";
  for (int y = 0; y < pixels->height; ++y) {
    EXPECT_EQ(platform::alphaOf(pixels->at(0, y)), 0u) << "cut at the field's left edge: " << field.text();
    EXPECT_EQ(platform::alphaOf(pixels->at(pixels->width - 1, y)), 0u) << "cut at the right edge: " << field.text();
  }
  platform::Rect ink = inkOf(field), bounds = card.bounds();
  ASSERT_GT(ink.w, 0) << "the life is drawn";
  EXPECT_GE(ink.x, bounds.x) << field.text();
  EXPECT_LE(ink.right(), bounds.right()) << field.text();
}

struct LifeCase {
  const char* name;
  double life;
  const char* shown;
};

class CardLifeText : public ::testing::TestWithParam<LifeCase> {};

TEST_P(CardLifeText, ShowsOneDecimalPlaceInsideTheCard) {
  const LifeCase& c = GetParam();
  BattleRun run(3, 4);
  auto screen = run.open<game::fbgame>();
  const CardRef card{Side::Bottom, 2};
  screen->engine().row(Side::Bottom)[2].xl = c.life;
  run.h.frames(1);
  EXPECT_EQ(screen->card(card).xl().text(), c.shown);
  EXPECT_EQ(screen->record(card).xl.value(), c.life) << "the record keeps its exact value";
  expectInsideTheCard(screen->card(card));
}

// The widest lives: the best table hero at tier 4 (3200 + 2200) with six
// life tactics picks and five life items, then healed past its cap.
INSTANTIATE_TEST_SUITE_P(
    Lives, CardLifeText,
    ::testing::Values(LifeCase{"life_steal_fraction", 1517.5000000000002, "1517.5"},
                      LifeCase{"sum_fraction", 0.1 + 0.2, "0.3"}, LifeCase{"whole", 2400, "2400"},
                      LifeCase{"rounds_up", 2399.96, "2400"}, LifeCase{"tiny", 0.04, "0"},
                      LifeCase{"tier_four_with_tactics", 3200 + 2200 + 6 * 100 + 0.75, "6000.8"},
                      LifeCase{"healed_far_past_the_cap", 88888.85, "88888.9"},
                      LifeCase{"widest_digits", 888888.8, "888888.8"}),
    [](const auto& info) { return std::string(info.param.name); });

// The watch mirrors the life every frame, also over a text that something
// else wrote into the card in between.
TEST(CardLifeWatch, PutsTheLifeBackOverAnyOtherTextOnTheNextFrame) {
  BattleRun run(3, 4);
  auto screen = run.open<game::fbgame>();
  run.h.frames(1);
  platform::TextField& field = screen->card({Side::Top, 1}).xl();
  const std::string shown = field.text();
  ASSERT_EQ(shown, screen->record({Side::Top, 1}).xl.toShownText());
  field.setText("77");
  run.h.frames(1);
  EXPECT_EQ(field.text(), shown);
}

// A real life steal: hero 43's first skill gives the caster 0.7 of its damage.
TEST(CardLifeSteal, LeavesAFractionThatTheCardShowsRounded) {
  BattleRun run(3, 4);
  game::IndexState::heroArr[0] = velk::deepCopy(velk::herobject::hero(43));
  auto screen = run.open<game::fbgame>();
  battletest::startBattle(run.h, *screen);
  run.h.wait(4000);
  velk::Hero& caster = screen->engine().row(Side::Bottom)[0];
  caster.xl = 1000;
  screen->engine().row(Side::Top)[0].hj += 1;  // an odd damage, so that 0.7 of it has a fraction
  battletest::commitMove(run.h, "a1", "jna", "b1");
  run.h.wait(4500);
  const double life = screen->record({Side::Bottom, 0}).xl.value();
  ASSERT_GT(life, 1000) << "the steal landed";
  ASSERT_NE(life, std::trunc(life)) << "0.7 of the damage leaves a fraction";
  EXPECT_EQ(screen->card({Side::Bottom, 0}).xl().text(), velk::formatShownNumber(life));
  EXPECT_EQ(screen->card({Side::Bottom, 0}).xl().text(), velk::formatNumber(std::round(life * 10) / 10));
  expectInsideTheCard(screen->card({Side::Bottom, 0}));
}

}  // namespace

namespace {

// A fallen hero's card carries the fallen mark in every battle screen; a
// live one, even at a fraction above 0, does not.
template <class Screen>
void expectFallenCardsMarked() {
  BattleRun run(3, 1);
  auto screen = run.open<Screen>();
  screen->engine().row(Side::Top)[1].xl = 0;
  screen->engine().row(Side::Bottom)[3].xl = -35.5;
  screen->engine().row(Side::Bottom)[4].xl = 0.25;
  run.h.frames(1);
  for (Side side : {Side::Bottom, Side::Top})
    for (int p = 0; p < 5; ++p) {
      const bool down = (side == Side::Top && p == 1) || (side == Side::Bottom && p == 3);
      EXPECT_EQ(screen->card({side, p}).fallen().visible(), down) << (side == Side::Top ? "top " : "bottom ") << p;
    }
  EXPECT_EQ(screen->card({Side::Bottom, 4}).xl().text(), "0.3");
}

}  // namespace

TEST(FallenCard, IsMarkedInTheManualBattle) { expectFallenCardsMarked<game::fbgame>(); }
TEST(FallenCard, IsMarkedInTheAutomaticBattle) { expectFallenCardsMarked<game::game>(); }
TEST(FallenCard, IsMarkedInTheQuickMatch) { expectFallenCardsMarked<game::gamepk>(); }
