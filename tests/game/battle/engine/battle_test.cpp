/*
 * Drives Battle through rounds and frames and checks what each step leaves behind. In an automatic
 * round both rows choose, the round end counts cooldowns and states down, watch() runs as a frame,
 * and then the chosen casts land, bottom row first. Many expected numbers rest on that order,
 * because what lands after a round end is first counted down at the next one. Most tests give one
 * hero of an idle team a single skill and fix the random answers. The closing section plays full
 * teams to the end and compares runs from the same seed hero by hero.
 */
#include "game/battle/engine/battle.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/battle/engine/skill_token.h"
#include "platform/system/log.h"
#include "platform/system/random.h"
#include "hero_fixtures.h"

namespace battle {
namespace {

using test::idleHero;
using test::idleTeam;
using test::makeHero;
using test::setSkill;
using test::skill;

// The constant draw of 0.1 makes choices predictable: among five positions 0.1 * 5 = 0.5 falls on
// position 0, so a lone caster aims at the first hero of the other row. Tier 1 adds no gains, so
// the top row keeps the values given.
Battle makeBattle(std::vector<velk::Hero> bottom, std::vector<velk::Hero> top,
                  BattleRules rules = BattleRules::leagueAutomatic(), int roundCounter = 0,
                  RandomSource random = test::always(0.1)) {
  return Battle(rules, std::move(bottom), std::move(top), 1, roundCounter, std::move(random));
}

// One automatic round as the screen runs it: choices and round end, a frame,
// the landings, a frame.
RoundResult automaticRound(Battle& battle) {
  // The result is dereferenced unchecked, so the battle must not be over: an ended battle returns
  // no round. Callers that loop test over() first or stay below the draw round.
  RoundResult round = *battle.playAutomaticRound();
  battle.watch();
  battle.landAll();
  battle.watch();
  return round;
}

// ---------------------------------------------------------------- set-up

struct TierCase {
  std::string name;
  BattleRules rules;
  int tier;
  double xl, fq, wlsh;  // gains
};

class EngineTierBonuses : public ::testing::TestWithParam<TierCase> {};

TEST_P(EngineTierBonuses, StrengthenOnlyTheTopRow) {
  const TierCase& c = GetParam();
  velk::Hero hero = makeHero(30, 2000, 100, 30, 90);
  // Set-up clears this value in both rows, while the gains go to the top row alone.
  hero.wd = 4;
  const std::vector<velk::Hero> team(5, hero);
  Battle battle(c.rules, team, team, c.tier, 0, test::always(0.5));
  const velk::Hero& top = battle.hero({Side::Top, 2});
  EXPECT_DOUBLE_EQ(top.xl.value(), 2000 + c.xl);
  EXPECT_DOUBLE_EQ(top.xlsx.value(), 2000 + c.xl);
  EXPECT_DOUBLE_EQ(top.fq.value(), 30 + c.fq);
  EXPECT_DOUBLE_EQ(top.wlsh.value(), 100 + c.wlsh);
  EXPECT_DOUBLE_EQ(top.hj.value(), 90);
  EXPECT_TRUE(top.wd == 0);
  const velk::Hero& bottom = battle.hero({Side::Bottom, 2});
  EXPECT_DOUBLE_EQ(bottom.xl.value(), 2000);
  EXPECT_TRUE(bottom.wd == 0);
}

// The gains depend on the rules as well as the tier: tier 3 adds 1200 life in the league but 600
// in quick and online matches, and tier 5 of the league adds nothing.
INSTANTIATE_TEST_SUITE_P(
    EngineTiers, EngineTierBonuses,
    ::testing::Values(TierCase{"LeagueTier1", BattleRules::leagueManual(), 1, 0, 0, 0},
                      TierCase{"LeagueTier2", BattleRules::leagueManual(), 2, 300, 20, 30},
                      TierCase{"LeagueTier3", BattleRules::leagueAutomatic(), 3, 1200, 100, 120},
                      TierCase{"LeagueTier4", BattleRules::leagueAutomatic(), 4, 2200, 200, 220},
                      TierCase{"LeagueTier5", BattleRules::leagueAutomatic(), 5, 0, 0, 0},
                      TierCase{"QuickTier3", BattleRules::quickMatch(), 3, 600, 50, 60},
                      TierCase{"OnlineTier3", BattleRules::onlineAutomatic(), 3, 600, 50, 60},
                      TierCase{"OnlineTier4", BattleRules::onlineManual(), 4, 2200, 200, 220}),
    [](const ::testing::TestParamInfo<TierCase>& info) { return info.param.name; });

// Tier 1 adds nothing, so the absent value passes through untouched. Tier 2 adds its gain to it,
// and a sum with an absent number is not a number. The two states must stay distinguishable.
TEST(EngineSetup, AbsentSpellPowerStaysAbsentAtTierOneAndIsNotANumberAbove) {
  velk::Hero noFq = makeHero(3, 2000, 100, velk::Num::absent(), 80);
  for (int tier : {1, 2}) {
    Battle battle(BattleRules::leagueManual(), idleTeam(1), std::vector<velk::Hero>(5, noFq), tier, 0,
                  test::always(0.5));
    const velk::Num fq = battle.hero({Side::Top, 0}).fq;
    EXPECT_EQ(fq.isAbsent(), tier == 1);
    EXPECT_EQ(fq.isNaN(), tier == 2);
  }
}

TEST(EngineSetup, AShortTeamIsFilledWithFallenHeroesThatNeverAct) {
  platform::LogCapture log;
  Battle battle = makeBattle({test::hero2(), test::hero20()}, idleTeam(10));
  EXPECT_TRUE(log.containsAll({"bottom row has 2 heroes", "fallen stand-ins"}));
  EXPECT_FALSE(isAlive(battle.hero({Side::Bottom, 2})));
  EXPECT_FALSE(battle.down(Side::Bottom));
  EXPECT_EQ(battle.readyTokens(Side::Bottom).size(), 0u);
  battle.offerMove(Side::Bottom);
  for (const TokenSkill& skill : battle.readyTokens(Side::Bottom)) EXPECT_LT(skill.position, 2);
}

// ---------------------------------------------------------------- timing

// The rounds 1..count in which the bottom row cast something.
std::vector<int> bottomCastRounds(Battle& battle, int count) {
  std::vector<int> rounds;
  for (int round = 1; round <= count; ++round) {
    if (automaticRound(battle).bottom) rounds.push_back(round);
  }
  return rounds;
}

TEST(EngineTiming, ACooldownOfThreeUsedInRoundFourIsReadyAgainInRoundEight) {
  velk::Hero caster = idleHero(1);
  // The starting 3 is counted down at the ends of rounds 1 to 3, so the skill is ready in round 4.
  // The cast lands after that round's end and sets 3 again, which the ends of rounds 5, 6 and 7
  // bring to 0 for round 8.
  setSkill(caster, 1, skill({{"jn", 0}, {"jnjj", 0}, {"jncd", 3}, {"jncdsx", 3}}));
  std::vector<velk::Hero> bottom = idleTeam(1);
  bottom[0] = caster;
  Battle battle = makeBattle(bottom, idleTeam(10));
  EXPECT_EQ(bottomCastRounds(battle, 9), (std::vector<int>{4, 8}));
}

TEST(EngineTiming, AStunOfTwoLandingInRoundFourKeepsTheHeroOutOfRoundsFiveAndSix) {
  std::vector<velk::Hero> bottom = idleTeam(1);
  setSkill(bottom[0], 1, skill({{"jn", 0}, {"jncd", 0}, {"jncdsx", 0}}));  // ready every round
  std::vector<velk::Hero> top = idleTeam(10);
  // This skill also becomes ready in round 4. Its stun of 2 lands after the round end, is still 2
  // at the choice of round 5 and 1 at that of round 6, and reaches 0 in time for round 7. The
  // length of 100 prevents a second stun within the eight rounds.
  setSkill(top[0], 1, skill({{"jn", 0}, {"jnyx", 2}, {"jncd", 3}, {"jncdsx", 100}}));
  Battle battle = makeBattle(bottom, top);
  EXPECT_EQ(bottomCastRounds(battle, 8), (std::vector<int>{1, 2, 3, 4, 7, 8}));
}

TEST(EngineTiming, InvincibilityOfTwoShieldsOnlyFromTheNextRoundsLanding) {
  std::vector<velk::Hero> bottom = idleTeam(1);
  setSkill(bottom[0], 1, skill({{"jn", 100}, {"jnbs", 1}, {"jncd", 0}, {"jncdsx", 0}}));
  std::vector<velk::Hero> top = idleTeam(10);
  // The count of 2 is set by the landing in round 1, falls to 1 at the end of round 2, whose
  // landing it still blocks, and to 0 at the end of round 3 before that round's landing.
  setSkill(top[0], 1, skill({{"jn", 0}, {"jnwd", 2}, {"jf", 1}, {"jncd", 0}, {"jncdsx", 100}}));
  // With the other four fallen there is no fair hero to fall back to, so the draw stays on
  // position 0 even while that hero is invincible. Living neighbours would take the blow instead
  // and spoil the measurement.
  for (int p = 1; p < kRowSize; ++p) top[static_cast<std::size_t>(p)].xl = 0;
  Battle battle = makeBattle(bottom, top);

  std::vector<bool> hit;
  for (int round = 1; round <= 3; ++round) {
    const double before = battle.hero({Side::Top, 0}).xl.value();
    automaticRound(battle);
    hit.push_back(battle.hero({Side::Top, 0}).xl.value() < before);
  }
  // Round 1: the bottom row lands first; round 2: shielded; round 3: the count ran out at the round end.
  EXPECT_EQ(hit, (std::vector<bool>{true, false, true}));
}

TEST(EngineTiming, RoundCounterLeavesTheMarkOnTheNextFrame) {
  Battle battle = makeBattle(idleTeam(1), idleTeam(10), BattleRules::leagueAutomatic(), 9);
  RoundEnd end = battle.playAutomaticRound()->end;
  EXPECT_EQ(battle.roundCounter(), 10);
  EXPECT_TRUE(end.tenRoundMark);
  EXPECT_FALSE(end.nextRoundTimer);
  // The round end brings the counter to 10 and leaves the mark pending; the next watch() reports
  // it once and moves the counter on to 11. One frame therefore counts like a round, and the
  // following round ends at 12.
  EXPECT_TRUE(battle.watch().tenRoundMark);
  EXPECT_EQ(battle.roundCounter(), 11);
  EXPECT_FALSE(battle.watch().tenRoundMark);
  battle.playAutomaticRound();
  EXPECT_EQ(battle.roundCounter(), 12);
}

struct MarkCase {
  std::string name;
  BattleRules rules;
  int startCounter;
  std::vector<int> markRounds;
  int drawRound;
};

class EngineTenRoundMarks : public ::testing::TestWithParam<MarkCase> {};

TEST_P(EngineTenRoundMarks, PauseAfterTheseRoundsAndDrawAfterTheLast) {
  const MarkCase& c = GetParam();
  Battle battle = makeBattle(idleTeam(1), idleTeam(10), c.rules, c.startCounter);
  std::vector<int> marks;
  int drawnAfter = 0;
  // The bound of 200 only stops a battle that fails to end; drawnAfter then stays 0 and the
  // comparison below reports it.
  for (int round = 1; round <= 200 && !battle.over(); ++round) {
    RoundEnd end = automaticRound(battle).end;
    if (end.tenRoundMark) marks.push_back(round);
    // A round end either starts the timer for the next round or raises the mark, not both.
    EXPECT_EQ(end.nextRoundTimer, !end.tenRoundMark) << round;
    if (battle.over()) drawnAfter = round;
  }
  EXPECT_EQ(marks, c.markRounds);
  EXPECT_EQ(drawnAfter, c.drawRound);
  EXPECT_EQ(battle.outcome(), Outcome::Draw);
  EXPECT_EQ(battle.roundCounter(), 0);
}

// The marks come at counters 10, 20 and so on up to 60. The frame after a mark adds one, so only
// nine rounds separate two marks: 10, 19, 28. After round 55 the counter stands at 61. The league
// draws at 80, 19 rounds later in round 74; a quick match draws at 70, nine rounds later in round
// 64. Starting at 7 moves everything three to seven rounds earlier.
INSTANTIATE_TEST_SUITE_P(
    EngineBattles, EngineTenRoundMarks,
    ::testing::Values(MarkCase{"League", BattleRules::leagueAutomatic(), 0, {10, 19, 28, 37, 46, 55}, 74},
                      MarkCase{"QuickMatch", BattleRules::quickMatch(), 0, {10, 19, 28, 37, 46, 55}, 64},
                      MarkCase{"CounterLeftAtSeven", BattleRules::leagueManual(), 7, {3, 12, 21, 30, 39, 48}, 67}),
    [](const ::testing::TestParamInfo<MarkCase>& info) { return info.param.name; });

TEST(EngineTiming, ASkillWithoutCooldownLengthServesOncePerBattle) {
  velk::Hero hero1 = idleHero(1);
  setSkill(hero1, 3, skill({{"jn", 0}, {"jnjj", 5}, {"jncd", 0}}));  // no cooldown length
  std::vector<velk::Hero> bottom = idleTeam(1);
  bottom[0] = hero1;
  Battle battle = makeBattle(bottom, idleTeam(10));
  EXPECT_EQ(bottomCastRounds(battle, 30), (std::vector<int>{1}));
  // Casting copies the missing length into the remaining cooldown. An absent value is not zero and
  // does not count down to it, so the skill cannot become ready again.
  EXPECT_TRUE(battle.hero({Side::Bottom, 0}).skill(3).jncd.isAbsent());
}

TEST(EngineTiming, TheTopRowsSkillLandsAfterTheBottomRowFelledItsCaster) {
  std::vector<velk::Hero> bottom = idleTeam(1);
  setSkill(bottom[0], 1, skill({{"jn", 500}, {"wlshbs", 1}, {"jncd", 0}, {"jncdsx", 9}}));
  std::vector<velk::Hero> top = idleTeam(10);
  top[0].xl = 10;
  setSkill(top[0], 1, skill({{"jn", 300}, {"wlshbs", 1}, {"jnxx", 1}, {"jncd", 0}, {"jncdsx", 9}}));
  Battle battle = makeBattle(bottom, top);
  // The steps are called singly because a closing watch() would clamp the negative life to zero.
  // The caster falls from 10 to -510 when the bottom row's 520 lands, yet its own cast still deals
  // 320 and returns the same amount, leaving -190.
  battle.playAutomaticRound();
  battle.landAll();
  EXPECT_DOUBLE_EQ(battle.hero({Side::Bottom, 0}).xl.value(), 2000 - (300 + 100 - 80));
  EXPECT_DOUBLE_EQ(battle.hero({Side::Top, 0}).xl.value(), 10 - (500 + 100 - 80) + (300 + 100 - 80));
}

// ---------------------------------------------------------------- the end

struct EndCase {
  std::string name;
  bool bottomDown, topDown;
  int counter;
  bool notice;
  Outcome outcome;
};

// The draw is decided first, then victory, then defeat. An open notice holds back victory and
// defeat but not the draw, and the draw applies from counter 80 upwards, not only at exactly 80.
class EngineEndPrecedence : public ::testing::TestWithParam<EndCase> {};

TEST_P(EngineEndPrecedence, AnnouncesOneEnd) {
  const EndCase& c = GetParam();
  Battle battle = makeBattle(idleTeam(1), idleTeam(10), BattleRules::leagueAutomatic(), c.counter);
  // Both a negative life and exactly zero must count as fallen, so the two rows use different
  // values.
  for (velk::Hero& h : battle.row(Side::Bottom)) h.xl = c.bottomDown ? -50 : 100;
  for (velk::Hero& h : battle.row(Side::Top)) h.xl = c.topDown ? 0 : 100;
  EXPECT_EQ(battle.watch(c.notice).announced, c.outcome);
  EXPECT_EQ(battle.over(), c.outcome != Outcome::None);
  if (battle.over()) {
    EXPECT_EQ(battle.roundCounter(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EngineWatch, EngineEndPrecedence,
    ::testing::Values(EndCase{"Victory", false, true, 5, false, Outcome::Victory},
                      EndCase{"Defeat", true, false, 5, false, Outcome::Defeat},
                      EndCase{"BothDownIsVictory", true, true, 5, false, Outcome::Victory},
                      EndCase{"DrawBeatsBothDown", true, true, 80, false, Outcome::Draw},
                      EndCase{"DrawAboveTheDrawRound", false, false, 93, false, Outcome::Draw},
                      EndCase{"NoEnd", false, false, 79, false, Outcome::None},
                      EndCase{"NoticeHoldsVictoryBack", false, true, 5, true, Outcome::None},
                      EndCase{"NoticeHoldsDefeatBack", true, false, 5, true, Outcome::None},
                      EndCase{"DrawOverNotice", false, false, 80, true, Outcome::Draw}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; });

TEST(EngineEnd, WatchClampsFallenLivesToZero) {
  Battle battle = makeBattle(idleTeam(1), idleTeam(10));
  battle.row(Side::Top)[1].xl = -120;
  battle.watch();
  EXPECT_TRUE(battle.hero({Side::Top, 1}).xl.same(0));
}

TEST(EngineEnd, AnEndedBattleRefusesRoundsAndDropsPendingLandings) {
  std::vector<velk::Hero> bottom = idleTeam(1);
  setSkill(bottom[0], 1, skill({{"jn", 500}, {"wlshbs", 1}, {"jncd", 0}, {"jncdsx", 0}}));
  Battle battle = makeBattle(bottom, idleTeam(10));
  ASSERT_TRUE(battle.playAutomaticRound()->bottom);
  for (velk::Hero& h : battle.row(Side::Bottom)) h.xl = 0;
  ASSERT_EQ(battle.watch().announced, Outcome::Defeat);

  // A copy, not a reference, is needed here: it records the row before the landing attempts, and
  // the loop below compares the live heroes with it.
  const Row top = battle.row(Side::Top);
  EXPECT_FALSE(battle.land(Side::Bottom));
  battle.landAll();
  for (int p = 0; p < kRowSize; ++p) EXPECT_TRUE(velk::sameHero(battle.hero({Side::Top, p}), top[static_cast<std::size_t>(p)]));
  EXPECT_FALSE(battle.playAutomaticRound());
  EXPECT_FALSE(battle.opponentTurn());
  EXPECT_FALSE(battle.endRound());
  EXPECT_FALSE(battle.offerMove(Side::Bottom));
  EXPECT_FALSE(battle.chooseAtRandom(Side::Top));
  // The end is announced by one watch() only, while outcome() keeps the result for later callers.
  EXPECT_EQ(battle.watch().announced, Outcome::None);
  EXPECT_EQ(battle.outcome(), Outcome::Defeat);
  EXPECT_EQ(battle.roundCounter(), 0);
}

TEST(EngineEnd, QuitEndsWithoutAResult) {
  Battle battle = makeBattle({test::hero2(), test::hero20(), test::hero23(), test::hero43(), idleHero(5)}, idleTeam(10),
                             BattleRules::leagueManual(), 12);
  battle.quit();
  EXPECT_TRUE(battle.over());
  // An ended battle can have no outcome, so code that asks whether a battle is over must use
  // over() and not compare the outcome with None.
  EXPECT_EQ(battle.outcome(), Outcome::None);
  EXPECT_EQ(battle.roundCounter(), 0);
  EXPECT_FALSE(battle.commitMove({Side::Bottom, 0}, 1, {Side::Top, 0}));
}

TEST(EngineEnd, PendingLifeBonusRaisesFallenHeroesPastTheCapOnce) {
  Battle battle = makeBattle(idleTeam(1), idleTeam(10));
  battle.row(Side::Bottom)[2].xl = 0;
  // Tactics 9 only stores a life bonus of 50. The next watch() adds it to the whole row, the
  // fallen hero included, and sets the stored bonus back to 0; without that reset each further
  // frame would add 50 more.
  EXPECT_TRUE(battle.pickTactics(Side::Bottom, 9));
  battle.watch();
  EXPECT_DOUBLE_EQ(battle.hero({Side::Bottom, 2}).xl.value(), 50);
  EXPECT_DOUBLE_EQ(battle.hero({Side::Bottom, 0}).xl.value(), 2050);
  EXPECT_EQ(battle.bonuses(Side::Bottom).xl, 0);
  battle.watch();
  EXPECT_DOUBLE_EQ(battle.hero({Side::Bottom, 0}).xl.value(), 2050);
}

TEST(EngineEnd, OpponentTacticsSetOnlyTheTopRow) {
  Battle battle = makeBattle(idleTeam(1), idleTeam(10), BattleRules::leagueAutomatic(), 0, test::always(0.99));
  // The draw of 0.99 falls in the last of the opponent's six choices, which is tactics 10 with 100
  // life.
  EXPECT_EQ(battle.pickOpponentTactics(), 10);
  EXPECT_EQ(battle.bonuses(Side::Top), (TacticsBonuses{0, 0, 0, 100}));
  EXPECT_EQ(battle.bonuses(Side::Bottom), TacticsBonuses{});
}

// ---------------------------------------------------------------- moves by hand

// Bottom row: hero 2 (opponent and own-row skills), hero 23 (self skills), a
// stunned hero, a fallen hero, and a hero whose slot 1 cools down.
Battle manualBattle(BattleRules rules = BattleRules::leagueManual()) {
  velk::Hero stunned = test::hero20();
  stunned.ID = 31;
  stunned.wshj = 2;
  velk::Hero fallen = test::hero20();
  fallen.ID = 32;
  fallen.xl = 0;
  velk::Hero cooling = test::hero20();
  cooling.ID = 33;
  cooling.skill(1).jncd = 2;
  return makeBattle({test::hero2(), test::hero23(), stunned, fallen, cooling}, idleTeam(10), rules);
}

struct MoveCase {
  std::string name;
  CardRef caster;
  int slot;
  CardRef target;
  bool accepted;
};

class EngineManualMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(EngineManualMoves, AreCheckedAsThePanelOffersThem) {
  const MoveCase& c = GetParam();
  Battle battle = manualBattle();
  ASSERT_TRUE(battle.offerMove(Side::Bottom));
  std::optional<Cast> cast = battle.commitMove(c.caster, c.slot, c.target);
  EXPECT_EQ(cast.has_value(), c.accepted);
  // A refused move must leave no trace: nothing is pending and the flag stays 1, so the bottom row
  // can still try another move. An accepted one queues a single cast and sets the flag to 0.
  EXPECT_EQ(battle.pendingCasts(c.caster.side).size(), c.accepted ? 1u : 0u);
  EXPECT_EQ(battle.turnFlag(), c.accepted ? 0 : 1);
}

constexpr CardRef B(int p) { return {Side::Bottom, p}; }
constexpr CardRef T(int p) { return {Side::Top, p}; }

INSTANTIATE_TEST_SUITE_P(
    EnginePanel, EngineManualMoves,
    ::testing::Values(MoveCase{"OpponentSkillAtOpponent", B(0), 2, T(3), true},
                      MoveCase{"OpponentSkillAtOwnRow", B(0), 2, B(1), false},
                      MoveCase{"OwnRowSkillAtFallenAlly", B(0), 3, B(3), true},
                      MoveCase{"OwnRowSkillAtOpponent", B(0), 3, T(0), false},
                      MoveCase{"SelfSkillAtSelf", B(1), 2, B(1), true},
                      MoveCase{"SelfSkillAtAlly", B(1), 2, B(0), false},
                      MoveCase{"StunnedCaster", B(2), 1, T(0), false},
                      MoveCase{"FallenCaster", B(3), 1, T(0), false},
                      MoveCase{"CoolingDown", B(4), 1, T(0), false},
                      MoveCase{"ReadySlotOfThatHero", B(4), 2, T(0), true},
                      MoveCase{"NotTheTopRowsTurn", T(0), 1, B(0), false},
                      MoveCase{"NoSuchSlot", B(0), 5, T(0), false},
                      MoveCase{"NoSuchCard", B(0), 1, T(7), false}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

TEST(EngineManualMove, OneMovePerRowAndRound) {
  Battle battle = manualBattle();
  // After the first commit the row is spent, even for a different hero. opponentTurn() makes the
  // top row's choice and ends the round, which opens the bottom row's next move.
  ASSERT_TRUE(battle.commitMove(B(0), 2, T(1)));
  EXPECT_FALSE(battle.commitMove(B(1), 2, B(1)));
  battle.opponentTurn();
  ASSERT_TRUE(battle.offerMove(Side::Bottom));
  EXPECT_TRUE(battle.commitMove(B(1), 2, B(1)));
}

TEST(EngineManualMove, OfferedTargetsFollowTheTargetKind) {
  Battle battle = manualBattle();
  EXPECT_EQ(battle.offeredTargets(B(0), 2), (std::vector<CardRef>{T(0), T(1), T(2), T(3), T(4)}));
  // Position 3 is a fallen hero and is offered all the same, since the list follows the target
  // kind and not the life of the cards. Callers that want a living target have to filter it
  // themselves.
  EXPECT_EQ(battle.offeredTargets(B(0), 3), (std::vector<CardRef>{B(0), B(1), B(2), B(3), B(4)}));
  EXPECT_EQ(battle.offeredTargets(B(1), 4), (std::vector<CardRef>{B(1)}));
  // Kind 3 reaches both rows, hence all ten cards.
  battle.row(Side::Bottom)[0].skill(1).jf = 3;
  EXPECT_EQ(battle.offeredTargets(B(0), 1).size(), 10u);
}

TEST(EngineManualMove, TheCastIsFixedAtTheTapAndLandsOnItsTarget) {
  Battle battle = manualBattle();
  Cast cast = *battle.commitMove(B(0), 2, T(3));
  EXPECT_EQ(cast, (Cast{Side::Bottom, 0, 2, TargetKind::Opponent, T(3)}));
  battle.opponentTurn();  // the round end comes before the landing
  ASSERT_TRUE(battle.land(Side::Bottom));
  // 240 + 4 * 50 - 80 * 0.5
  EXPECT_DOUBLE_EQ(battle.hero(T(3)).xl.value(), 2000 - 400);
  EXPECT_EQ(battle.lastDamage(Side::Bottom), 400);
  // Landing uses up the pending cast, so a second call finds nothing to land.
  EXPECT_FALSE(battle.land(Side::Bottom));
}

struct AreaCooldownCase {
  int casterPosition;
  double remaining;
};

class EngineWholeRowCooldown : public ::testing::TestWithParam<AreaCooldownCase> {};

// Each member's step first sets the caster's cooldown from the current length and then shortens
// that member's own lengths by 1. A caster at position 0 goes from 20 to 19 in the first step, and
// the four later steps set 19. A caster at position 4 is shortened last, so all five steps set 20,
// although its length also ends at 19. Reordering the steps or setting the cooldown just once
// would change these results.
TEST_P(EngineWholeRowCooldown, IsSetAgainByEveryMemberFromTheLengthThen) {
  const AreaCooldownCase& c = GetParam();
  std::vector<velk::Hero> bottom = idleTeam(1);
  for (velk::Hero& h : bottom) h.skill(1).jncdsx = 5;
  bottom[static_cast<std::size_t>(c.casterPosition)] = test::hero43();
  Battle battle = makeBattle(bottom, idleTeam(10), BattleRules::leagueManual());
  ASSERT_TRUE(battle.commitMove(B(c.casterPosition), 2, B(2)));
  battle.opponentTurn();
  battle.land(Side::Bottom);
  const velk::Hero& caster = battle.hero(B(c.casterPosition));
  EXPECT_DOUBLE_EQ(caster.skill(2).jncd.value(), c.remaining);
  EXPECT_DOUBLE_EQ(caster.skill(1).jncdsx.value(), 7);
  EXPECT_DOUBLE_EQ(caster.skill(2).jncdsx.value(), 19);
  EXPECT_DOUBLE_EQ(caster.skill(4).jncdsx.value(), 22);
  for (int p = 0; p < kRowSize; ++p) {
    if (p != c.casterPosition) {
      EXPECT_DOUBLE_EQ(battle.hero(B(p)).skill(1).jncdsx.value(), 4);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EngineHero43, EngineWholeRowCooldown,
                         ::testing::Values(AreaCooldownCase{0, 19}, AreaCooldownCase{4, 20}),
                         [](const ::testing::TestParamInfo<AreaCooldownCase>& info) {
                           return "CasterAtPosition" + std::to_string(info.param.casterPosition);
                         });

TEST(EngineManualMove, AreaSkillRollsOncePerTargetInOrder) {
  // Hero 20's slot 4 lowers the armour of every opponent that is not invincible.
  std::vector<double> draws;
  RandomSource source = [&draws] {
    draws.push_back(0.5);
    return 0.5;
  };
  Battle battle = makeBattle({test::hero20(), idleHero(2), idleHero(3), idleHero(4), idleHero(5)}, idleTeam(10),
                             BattleRules::leagueManual(), 0, source);
  // This has to be set after construction, because set-up clears invincibility.
  battle.row(Side::Top)[1].wd = 3;
  ASSERT_TRUE(battle.commitMove(B(0), 4, T(0)));
  // Drops whatever was drawn before the landing, so that the count covers the landing alone. Four
  // draws for five heroes show that the invincible one is skipped before the roll, not after it.
  draws.clear();
  battle.land(Side::Bottom);
  EXPECT_EQ(draws.size(), 4u);
  for (int p = 0; p < kRowSize; ++p) EXPECT_DOUBLE_EQ(battle.hero(T(p)).hj.value(), p == 1 ? 80 : 10) << p;
}

TEST(EngineQuickMatch, TheMovePassesFromTheBottomRowToTheTopRow) {
  std::vector<velk::Hero> top = idleTeam(10);
  setSkill(top[2], 1, skill({{"jn", 100}, {"wlshbs", 1}, {"jncd", 0}, {"jncdsx", 4}}));
  Battle battle = makeBattle({test::hero2(), test::hero20(), test::hero23(), test::hero43(), idleHero(5)}, top,
                             BattleRules::quickMatch());
  ASSERT_TRUE(battle.offerMove(Side::Bottom));
  EXPECT_FALSE(battle.commitMove(T(2), 1, B(0)));  // not the top row's turn yet
  ASSERT_TRUE(battle.commitMove(B(1), 2, T(2)));
  EXPECT_EQ(battle.turnFlag(), 0);
  ASSERT_TRUE(battle.offerMove(Side::Top));
  ASSERT_TRUE(battle.commitMove(T(2), 1, B(3)));
  // The flag reads 1 while the move belongs to the bottom row and 0 while it belongs to the top
  // row.
  EXPECT_EQ(battle.turnFlag(), 1);
  battle.land(Side::Bottom);
  RoundEnd end = *battle.endRound();
  EXPECT_TRUE(end.nextRoundTimer);
  // Landing after the round end sets the cooldown to 4 with no countdown in between, which is why
  // the skill is not ready in the next round.
  battle.land(Side::Top);
  EXPECT_EQ(battle.roundCounter(), 1);
  EXPECT_DOUBLE_EQ(battle.hero(B(3)).xl.value(), 2400 - (100 + 100 - 95));
  // The top row's skill is cooling down: next round it has no move and passes.
  battle.offerMove(Side::Bottom);
  EXPECT_FALSE(battle.offerMove(Side::Top));
}

// ---------------------------------------------------------------- whole battles

enum class Drive { Automatic, Manual, Quick };

std::vector<velk::Hero> fullTeam() {
  velk::Hero hero1 = makeHero(1, 2200, 120, 40, 85);
  setSkill(hero1, 1, skill({{"jn", 150}, {"wlshbs", 1.5}, {"wlbj", 2}, {"jnmb", 3}, {"jncdsx", 4}}));
  setSkill(hero1, 2, skill({{"jn", 0}, {"jnhf", 400}, {"jf", 2}, {"jncdsx", 6}}));
  setSkill(hero1, 3, skill({{"jn", 0}, {"jnyx", 2}}));  // once per battle
  setSkill(hero1, 4, skill({{"jn", -200}, {"jnbs", -2}, {"jnmb", 5}, {"jf", 2}, {"jncdsx", 15}}));
  return {hero1, test::hero2(), test::hero20(), test::hero23(), test::hero43()};
}

// A player who takes the first usable ready skill and the first living target offered.
void playByHand(Battle& battle, Side side) {
  for (const TokenSkill& skill : battle.readyTokens(side)) {
    CardRef caster{side, skill.position};
    std::vector<CardRef> targets = battle.offeredTargets(caster, skill.slot);
    // The first target offered stands in when none is alive, so the list must not be empty. A
    // refused commit moves on to the next ready skill, and the row passes if none is accepted.
    CardRef target = targets.front();
    for (CardRef card : targets) {
      if (isAlive(battle.hero(card))) {
        target = card;
        break;
      }
    }
    if (battle.commitMove(caster, skill.slot, target)) return;
  }
}

void pickTactics(Battle& battle) {
  if (!battle.rules().tacticsPicks) return;
  // The offers are drawn before the opponent picks. Both use the battle's one random source, so
  // swapping them would change every later draw of a seeded battle.
  battle.pickTactics(Side::Bottom, battle.drawTacticsOffers()[0]);
  battle.pickOpponentTactics();
}

void frame(Battle& battle) {
  // The mark shows in a single watch(), so its result must not be dropped or the pick is lost. A
  // life bonus picked here takes effect at the next frame.
  if (battle.watch().tenRoundMark) pickTactics(battle);
}

void playRound(Battle& battle, Drive drive) {
  switch (drive) {
    case Drive::Automatic: battle.playAutomaticRound(); break;
    case Drive::Manual:
      if (battle.offerMove(Side::Bottom)) playByHand(battle, Side::Bottom);
      // opponentTurn() includes the round end, whereas the quick drive, where both rows are played
      // by hand, has to call endRound() itself.
      battle.opponentTurn();
      break;
    case Drive::Quick:
      if (battle.offerMove(Side::Bottom)) playByHand(battle, Side::Bottom);
      if (battle.offerMove(Side::Top)) playByHand(battle, Side::Top);
      battle.endRound();
      break;
  }
  frame(battle);
  battle.landAll();
  frame(battle);
}

BattleRules rulesFor(Drive drive) {
  // The manual drive shares the automatic league rules and differs only in how the bottom row's
  // moves are chosen.
  return drive == Drive::Quick ? BattleRules::quickMatch() : BattleRules::leagueAutomatic();
}

// From the first tactics pick to the end; returns the rounds played.
int playToTheEnd(Battle& battle, Drive drive) {
  pickTactics(battle);
  int rounds = 0;
  // The limit lies far above the draw round; it turns a battle that fails to end into a failed
  // check instead of a hang.
  while (!battle.over() && rounds < 500) {
    playRound(battle, drive);
    ++rounds;
  }
  return rounds;
}

Battle playWholeBattle(Drive drive, unsigned long long seed, int* rounds) {
  Battle battle(rulesFor(drive), fullTeam(), fullTeam(), 2, 0, test::seeded(seed));
  *rounds = playToTheEnd(battle, drive);
  return battle;
}

class EngineWholeBattle : public ::testing::TestWithParam<Drive> {};

TEST_P(EngineWholeBattle, EndsInAValidStateAndReplaysFromItsSeed) {
  // Both rows down counts as a victory, so a defeat also requires a top row still standing. No
  // draw can come before round 64, the earliest draw round of the rules used here.
  for (unsigned long long seed : {1ULL, 2ULL, 99ULL}) {
    int rounds = 0;
    Battle battle = playWholeBattle(GetParam(), seed, &rounds);
    ASSERT_TRUE(battle.over()) << "seed " << seed;
    EXPECT_LE(rounds, 80);
    EXPECT_EQ(battle.roundCounter(), 0);
    EXPECT_TRUE(battle.pendingCasts(Side::Bottom).empty());
    switch (battle.outcome()) {
      case Outcome::Victory: EXPECT_TRUE(battle.down(Side::Top)); break;
      case Outcome::Defeat: EXPECT_TRUE(battle.down(Side::Bottom)); EXPECT_FALSE(battle.down(Side::Top)); break;
      case Outcome::Draw: EXPECT_GE(rounds, 64); break;
      case Outcome::None: ADD_FAILURE() << "no outcome"; break;
    }
    for (Side side : {Side::Bottom, Side::Top}) {
      for (const velk::Hero& h : battle.row(side)) EXPECT_GE(h.xl.value(), 0);
    }

    int again = 0;
    Battle replay = playWholeBattle(GetParam(), seed, &again);
    EXPECT_EQ(again, rounds);
    EXPECT_EQ(replay.outcome(), battle.outcome());
    for (int p = 0; p < kRowSize; ++p) {
      EXPECT_TRUE(velk::sameHero(replay.hero(B(p)), battle.hero(B(p))));
      EXPECT_TRUE(velk::sameHero(replay.hero(T(p)), battle.hero(T(p))));
    }
  }
}

// An object restarted in the middle of another battle (casts pending, a
// short team filled with stand-ins, a tactics bonus taken, the top row
// offered the move) plays the next battle exactly as a new object does.
TEST_P(EngineWholeBattle, RestartedMidBattlePlaysTheNextOneAsANewObjectWould) {
  const unsigned long long seed = 7;
  int rounds = 0;
  const Battle fresh = playWholeBattle(GetParam(), seed, &rounds);

  // The capture starts after the fresh battle was set up. The used object first gets a bottom row
  // with hero 43 alone, so the log line checked at the end can come only from the restart.
  platform::LogCapture log;
  // The generator is shared so that it can be reseeded while the battle holds it. Starting from
  // another seed keeps the first battle from running on the same numbers as the second.
  auto random = std::make_shared<platform::Random>(seed + 1);
  Battle used(BattleRules::onlineManual(), {test::hero43()}, fullTeam(), 4, 30, [random] { return random->uniform(); });
  used.pickTactics(Side::Bottom, 10);
  // Without watch() or landings between the rounds, casts stay pending and no end can be
  // announced, which is the unfinished state the restart has to clear.
  for (int round = 0; round < 3; ++round) used.playAutomaticRound();
  used.offerMove(Side::Top);
  ASSERT_FALSE(used.pendingCasts(Side::Top).empty());

  // Reseeding comes before the restart, so that draws made during set-up would also match those of
  // the new object.
  random->seed(seed);
  used.restart(rulesFor(GetParam()), fullTeam(), fullTeam(), 2, 0);
  EXPECT_EQ(used.roundCounter(), 0);
  EXPECT_EQ(used.turnFlag(), 1);
  EXPECT_FALSE(used.over());
  EXPECT_EQ(used.bonuses(Side::Bottom).xl, 0);
  for (Side side : {Side::Bottom, Side::Top}) {
    EXPECT_TRUE(used.pendingCasts(side).empty());
    EXPECT_TRUE(used.readyTokens(side).empty());
  }
  EXPECT_EQ(playToTheEnd(used, GetParam()), rounds);
  EXPECT_EQ(used.outcome(), fresh.outcome());
  for (int p = 0; p < kRowSize; ++p) {
    EXPECT_TRUE(velk::sameHero(used.hero(B(p)), fresh.hero(B(p)))) << p;
    EXPECT_TRUE(velk::sameHero(used.hero(T(p)), fresh.hero(T(p)))) << p;
  }
  EXPECT_TRUE(log.contains("battle: bottom row 1,2,20,23,43, top row 1,2,20,23,43"));
}

INSTANTIATE_TEST_SUITE_P(EngineDrives, EngineWholeBattle, ::testing::Values(Drive::Automatic, Drive::Manual, Drive::Quick),
                         [](const ::testing::TestParamInfo<Drive>& info) {
                           switch (info.param) {
                             case Drive::Automatic: return std::string("Automatic");
                             case Drive::Manual: return std::string("Manual");
                             case Drive::Quick: return std::string("Quick");
                           }
                           return std::string("Unknown");
                         });

}  // namespace
}  // namespace battle
