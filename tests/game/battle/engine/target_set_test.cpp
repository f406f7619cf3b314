/*
 * Checks which positions of a row a cast reaches, and in what order. Each case fills a row with
 * idle heroes, marks some as invincible or fallen, and compares targetSet's answer with a list of
 * positions counted from 0. The outcome depends on the target kind, the skill's area and the
 * chosen position.
 */
#include "game/battle/engine/target_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hero_fixtures.h"

namespace battle {
namespace {

// One row of the table. An absent area means a single target, 3 the chosen one and its neighbours,
// 5 the whole row.
struct SetCase {
  std::string name;
  TargetKind kind;
  velk::Num area;
  int chosen;
  std::string invincible;  // one letter per position: 'i' invincible, 'x' fallen, '.' neither
  std::vector<int> members;
};

class EngineTargetSets : public ::testing::TestWithParam<SetCase> {};

// The string must hold a letter for each position of the row, since it is indexed by p.
TEST_P(EngineTargetSets, ReachTheListedPositionsInOrder) {
  const SetCase& c = GetParam();
  Row row;
  for (int p = 0; p < kRowSize; ++p) {
    velk::Hero& hero = row[static_cast<std::size_t>(p)];
    hero = test::idleHero(p + 1);
    if (c.invincible[static_cast<std::size_t>(p)] == 'i') hero.wd = 2;
    if (c.invincible[static_cast<std::size_t>(p)] == 'x') hero.xl = 0;
  }
  // The caster stands at position 1 of its own row.
  Cast cast{Side::Bottom, 1, 1, c.kind, {c.kind == TargetKind::Opponent ? Side::Top : Side::Bottom, c.chosen}};
  // The order is compared as well: the chosen position comes first, then its left and right
  // neighbours, while a whole row runs from left to right.
  EXPECT_EQ(targetSet(row, cast, c.area).toVector(), c.members);
}

const velk::Num kNone = velk::Num::absent();

// Area 3 around position 2 gives {2, 1, 3}, and at an end the missing neighbour is dropped. In the
// other row invincible heroes are left out, except a chosen one, which stays; fallen heroes are
// still reached. The own row as a whole skips nobody. Combinations without a rule, such as area 4
// against the other row, give an empty set.
INSTANTIATE_TEST_SUITE_P(
    EngineRule, EngineTargetSets,
    ::testing::Values(
        SetCase{"OpponentSingle", TargetKind::Opponent, kNone, 2, ".....", {2}},
        SetCase{"OpponentSingleInvincible", TargetKind::Opponent, kNone, 2, "..i..", {2}},
        SetCase{"OpponentSingleFallen", TargetKind::Opponent, kNone, 2, "..x..", {2}},
        SetCase{"NeighboursMiddle", TargetKind::Opponent, 3, 2, ".....", {2, 1, 3}},
        SetCase{"NeighboursLeftEnd", TargetKind::Opponent, 3, 0, ".....", {0, 1}},
        SetCase{"NeighboursRightEnd", TargetKind::Opponent, 3, 4, ".....", {4, 3}},
        SetCase{"NeighboursSkipInvincible", TargetKind::Opponent, 3, 2, ".i...", {2, 3}},
        SetCase{"NeighboursInvincibleChosenStays", TargetKind::Opponent, 3, 2, ".iii.", {2}},
        SetCase{"NeighboursReachFallen", TargetKind::Opponent, 3, 2, ".x.x.", {2, 1, 3}},
        SetCase{"WholeOtherRow", TargetKind::Opponent, 5, 3, ".....", {0, 1, 2, 3, 4}},
        SetCase{"WholeOtherRowSkipsInvincible", TargetKind::Opponent, 5, 1, "i.i.i", {1, 3}},
        SetCase{"WholeOtherRowReachesFallen", TargetKind::Opponent, 5, 0, "x.x..", {0, 1, 2, 3, 4}},
        SetCase{"WholeOtherRowAllInvincible", TargetKind::Opponent, 5, 0, "iiiii", {}},
        SetCase{"OtherRowOddArea", TargetKind::Opponent, 4, 0, ".....", {}},
        SetCase{"CasterAlone", TargetKind::Caster, kNone, 1, ".....", {1}},
        SetCase{"CasterAloneWithArea", TargetKind::Caster, 5, 1, ".....", {1}},
        SetCase{"OwnRowSingle", TargetKind::OwnRow, kNone, 3, "...x.", {3}},
        SetCase{"OwnRowWhole", TargetKind::OwnRow, 5, 0, "ix.i.", {0, 1, 2, 3, 4}},
        SetCase{"OwnRowNeighboursReachNobody", TargetKind::OwnRow, 3, 2, ".....", {}},
        SetCase{"AnyoneReachesNobody", TargetKind::Anyone, kNone, 2, ".....", {}}),
    [](const ::testing::TestParamInfo<SetCase>& info) { return info.param.name; });

}  // namespace
}  // namespace battle
