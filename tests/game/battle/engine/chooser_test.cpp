/*
 * Checks the choices a battle leaves to chance, along with the rules around them: which skills are
 * ready, which skill and target are drawn, what tactics change and which heroes make up a team.
 * Most tests feed Dice a fixed fraction, so that each expected result can be worked out by hand.
 * The team draws use a seeded source and check only range and distinctness.
 */
#include "game/battle/engine/random_chooser.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "game/battle/engine/dice.h"
#include "game/battle/engine/tactics.h"
#include "game/battle/engine/team_setup.h"
#include "hero_fixtures.h"

namespace battle {
namespace {

Row idleRow() {
  Row row;
  for (int p = 0; p < kRowSize; ++p) row[static_cast<std::size_t>(p)] = test::idleHero(p + 1);
  return row;
}

// Ready means a cooldown of exactly 0: both 1 and -1 are left out. The order is by position and
// then by slot, and the random draw counts along it.
TEST(EngineReadySkills, ListLivingUnstunnedHeroesSlotsAtCooldownZeroInOrder) {
  Row row = idleRow();
  row[0].skill(2).jncd = 0;
  row[0].skill(4).jncd = 0;
  row[1].skill(1).jncd = 0;
  row[1].xl = 0;  // fallen
  row[2].skill(1).jncd = 0;
  row[2].wshj = 1;  // stunned
  row[3].skill(1).jncd = 1;
  row[3].skill(2).jncd = -1;
  row[3].skill(3).jncd = 0;
  row[4].skill(1).jncd = 0;
  EXPECT_EQ(listReadySkills(row), (ReadySkills{{0, 2}, {0, 4}, {3, 3}, {4, 1}}));
}

// The first letter gives the position, a to e, and the last one the slot, a to d. So "fjna" lies
// past the row, "ajne" past the slots, and a capital letter is refused.
TEST(EngineReadySkills, TokensReadBackToPositionAndSlot) {
  EXPECT_EQ(readSkillToken(skillToken(4, 4)), (TokenSkill{4, 4}));
  EXPECT_EQ(readSkillToken("ajna"), (TokenSkill{0, 1}));
  for (const char* bad : {"", "ajn", "fjna", "ajne", "Ajna"}) EXPECT_FALSE(readSkillToken(bad)) << bad;
}

TEST(EngineRandomChooser, DrawsEveryReadySkillAlike) {
  const ReadySkills tokens{{0, 1}, {0, 2}, {0, 3}, {1, 1}};
  std::vector<TokenSkill> drawn;
  // With four skills each owns a quarter of the range: 0.3 * 4 = 1.2 falls on the second and 0.6 *
  // 4 = 2.4 on the third.
  for (double u : {0.0, 0.1, 0.3, 0.6, 0.99}) {
    Dice dice(test::always(u));
    drawn.push_back(*drawReadySkill(tokens, dice));
  }
  EXPECT_EQ(drawn, (std::vector<TokenSkill>{{0, 1}, {0, 1}, {0, 2}, {0, 3}, {1, 1}}));
  Dice dice(test::always(0.5));
  EXPECT_FALSE(drawReadySkill({}, dice));
}

struct TargetCase {
  std::string name;
  std::string row;  // 'x' fallen, 'i' invincible, '.' fair
  double u;
  int target;
};

class EngineRandomTarget : public ::testing::TestWithParam<TargetCase> {};

// The draw is made over all five positions first. In ".x.i." a draw of 0.3 gives 1.5, so position
// 1, which is fallen; the highest fair position, 4, replaces it. No second draw is made.
TEST_P(EngineRandomTarget, FallsBackToTheHighestFairHero) {
  const TargetCase& c = GetParam();
  Row row = idleRow();
  for (int p = 0; p < kRowSize; ++p) {
    if (c.row[static_cast<std::size_t>(p)] == 'x') row[static_cast<std::size_t>(p)].xl = 0;
    if (c.row[static_cast<std::size_t>(p)] == 'i') row[static_cast<std::size_t>(p)].wd = 1;
  }
  Dice dice(test::always(c.u));
  EXPECT_EQ(drawTarget(row, dice), c.target);
}

INSTANTIATE_TEST_SUITE_P(
    EngineDraws, EngineRandomTarget,
    ::testing::Values(TargetCase{"FairDrawStays", ".....", 0.5, 2},
                      TargetCase{"ZeroDrawIsFirstPosition", ".....", 0.0, 0},
                      TargetCase{"LastPosition", ".....", 0.999, 4},
                      TargetCase{"FallenGivesHighestFair", ".x.i.", 0.3, 4},
                      TargetCase{"InvincibleGivesHighestFair", "..i.x", 0.5, 3},
                      TargetCase{"NoFairHeroKeepsDraw", "xixix", 0.7, 3}),
    [](const ::testing::TestParamInfo<TargetCase>& info) { return info.param.name; });

TEST(EngineTactics, OffersSetOneBonusAndKeepTheOthers) {
  TacticsBonuses bonuses;
  EXPECT_TRUE(applyTactics(bonuses, 3));
  EXPECT_TRUE(applyTactics(bonuses, 4));
  EXPECT_TRUE(applyTactics(bonuses, 1));  // replaces the spell-power 25
  EXPECT_TRUE(applyTactics(bonuses, 8));
  EXPECT_TRUE(applyTactics(bonuses, 10));
  EXPECT_EQ(bonuses, (TacticsBonuses{5, 10, 30, 100}));
  EXPECT_FALSE(applyTactics(bonuses, 0));
  EXPECT_FALSE(applyTactics(bonuses, 11));
  EXPECT_EQ(bonuses, (TacticsBonuses{5, 10, 30, 100}));
}

TEST(EngineTactics, OpponentDrawsOnlyTheLargerOffersEachOneTimeInSix) {
  std::vector<int> frames;
  // Using the middle of each sixth keeps rounding at the borders from shifting a result.
  for (int k = 0; k < 6; ++k) {
    Dice dice(test::always((k + 0.5) / 6));
    frames.push_back(drawOpponentTacticsFrame(dice));
  }
  EXPECT_EQ(frames, (std::vector<int>{2, 3, 5, 6, 8, 10}));
}

TEST(EngineTactics, PickerCardsAreDrawnFromOneToTen) {
  // A draw of 0 must still give card 1, and 0.55 * 10 = 5.5 rounds up to 6.
  Dice dice(test::fractions({0.0, 0.55, 0.999}));
  EXPECT_EQ(drawTacticsOffers(dice), (std::array<int, 3>{1, 6, 10}));
}

TEST(EngineTeamDraws, OpponentsAndQuickMatchHeroesAreDistinctAndInRange) {
  Dice dice(test::seeded(7));
  for (int trial = 0; trial < 50; ++trial) {
    std::array<int, 5> league = drawLeagueOpponentIds(dice);
    EXPECT_EQ(std::set<int>(league.begin(), league.end()).size(), 5u);
    for (int id : league) EXPECT_TRUE(id >= 1 && id <= 111);

    auto [bottom, top] = drawQuickMatchIds(dice);
    // One set takes both rows, so a hero appearing in each would shrink it below ten.
    std::set<int> ten(bottom.begin(), bottom.end());
    ten.insert(top.begin(), top.end());
    EXPECT_EQ(ten.size(), 10u);
    EXPECT_TRUE(*ten.begin() >= 1 && *ten.rbegin() <= 25);
  }
}

TEST(EngineDice, AnswersOutsideTheUnitRangeArePulledIn) {
  // Unchecked, an answer of 7.0 would point far outside the row, and one that is not a number has
  // no valid conversion to int.
  for (double u : {-0.5, 1.0, 7.0, std::numeric_limits<double>::quiet_NaN()}) {
    Dice dice(test::always(u));
    const int p = dice.position(5);
    EXPECT_TRUE(p >= 0 && p <= 4) << u;
    const int roll = dice.ceilOf(3);
    EXPECT_TRUE(roll >= 0 && roll <= 3) << u;
  }
}

}  // namespace
}  // namespace battle
