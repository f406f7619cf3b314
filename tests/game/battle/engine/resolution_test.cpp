/*
 * Checks what one skill does to one target when resolveOnTarget runs it. Each test builds a caster
 * and a target, puts a skill in the caster's slot, fixes the dice with a constant source and then
 * reads the changed records. Both heroes are changed in place: the target takes damage, flat
 * change, stun and attribute changes, while the caster gets life steal and its new cooldown. The
 * terms come either from resolutionTerms, which weighs rules, side, slot and bonuses, or from a
 * ResolutionTerms set by hand to isolate one rule.
 */
#include "game/battle/engine/resolution.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hero_fixtures.h"

namespace battle {
namespace {

using test::makeHero;
using test::skill;

// u that gives a critical roll (ceil(3u) = 3) and one that does not.
constexpr double kCritical = 0.9;
// ceil(3 * 0.5) = 2, which misses the 3 a critical needs; any u above 2/3 would reach it.
constexpr double kPlain = 0.5;

// One row of the damage table, filled by position, so the order of the fields matters. The bonuses
// are written as spell power, attack, armour: {10, 0, 15} raises the spell power by 10 and the
// armour term's base by 15. casterFq is a Num because some rows need it absent.
struct DamageCase {
  std::string name;
  BattleRules rules;
  Side caster;
  int slot;
  velk::Skill skill;
  velk::Num casterFq;
  double casterWlsh;
  TacticsBonuses bonuses;
  double targetHj;
  double u;
  int damage;
};

class EngineDamageValues : public ::testing::TestWithParam<DamageCase> {};

// The target starts at its life cap of 2000 with the row's armour, and a constant source decides
// the critical roll. The returned damage and the life lost must agree, so a value that is reported
// but not applied, or the reverse, fails.
TEST_P(EngineDamageValues, StoreTheTruncatedValueAndTakeItOffTheTargetsLife) {
  const DamageCase& c = GetParam();
  velk::Hero caster = makeHero(1, 2000, c.casterWlsh, c.casterFq, 80);
  velk::Hero target = makeHero(2, 2000, 100, 40, c.targetHj);
  // Replaces the whole slot, so the remaining cooldown becomes absent for skills that don't name
  // it. The cast still resolves: resolveOnTarget does not ask whether the skill is ready.
  caster.skill(c.slot) = c.skill;
  Dice dice(test::always(c.u));

  const int damage = resolveOnTarget(caster, c.slot, target, resolutionTerms(c.rules, c.caster, c.slot, c.bonuses), dice);

  EXPECT_EQ(damage, c.damage);
  // Holds for heals too: a damage of -337 leaves the target at 2337, above its cap of 2000,
  // because spell and physical values are not capped.
  EXPECT_DOUBLE_EQ(target.xl.value(), 2000 - c.damage);
}

const BattleRules kLeague = BattleRules::leagueAutomatic();
const BattleRules kQuick = BattleRules::quickMatch();
const velk::Skill kSpell285 = skill({{"jn", 285}, {"jnbs", 4}});
const velk::Skill kPhysical120 = skill({{"jn", 120}, {"wlshbs", 1}, {"wlbj", 3}});
const velk::Skill kSpell500 = skill({{"jn", 500}, {"jnbs", 1}});
const velk::Skill kPhysical500 = skill({{"jn", 500}, {"wlshbs", 1}});

INSTANTIATE_TEST_SUITE_P(
    EngineWorkedValues, EngineDamageValues,
    ::testing::Values(
        // The worked values of the resolution.
        DamageCase{"SpellBottomSlot1", kLeague, Side::Bottom, 1, kSpell285, 60, 0, {10, 0, 15}, 75, kPlain, 547},
        DamageCase{"SpellTopSlot1", kLeague, Side::Top, 1, kSpell285, 60, 0, {10, 0, 15}, 75, kPlain, 520},
        DamageCase{"Physical", kLeague, Side::Bottom, 2, kPhysical120, 0, 130, {0, 20, 30}, 95, kPlain, 145},
        DamageCase{"PhysicalCritical", kLeague, Side::Bottom, 2, kPhysical120, 0, 130, {0, 20, 30}, 95, kCritical, 595},
        DamageCase{"Truncation", kLeague, Side::Bottom, 2, skill({{"jn", 200}, {"jnbs", 1.5}}), 45, 0, {}, 80, kPlain, 227},
        DamageCase{"SpellHeal", kLeague, Side::Bottom, 3, skill({{"jn", -100}, {"jnbs", -4}}), 50, 0, {}, 75, kPlain, -337},
        DamageCase{"NegativePhysicalHeals", kLeague, Side::Bottom, 2, skill({{"jn", 0}, {"wlshbs", 1.5}}), 0, 100, {}, 170, kPlain, -20},
        // Armour terms against armour 100: 20 for the bottom row's slot 1, 50 otherwise, 100 physical.
        DamageCase{"ArmourBottomSlot1", kLeague, Side::Bottom, 1, kSpell500, 0, 0, {}, 100, kPlain, 480},
        DamageCase{"ArmourBottomSlot2", kLeague, Side::Bottom, 2, kSpell500, 0, 0, {}, 100, kPlain, 450},
        DamageCase{"ArmourTopSlot1", kLeague, Side::Top, 1, kSpell500, 0, 0, {}, 100, kPlain, 450},
        DamageCase{"ArmourPhysical", kLeague, Side::Top, 1, kPhysical500, 0, 0, {}, 100, kPlain, 400},
        // The quick match resolves every move as the bottom row does.
        DamageCase{"QuickTopSlot1", kQuick, Side::Top, 1, kSpell500, 0, 0, {}, 100, kPlain, 480},
        // The own armour bonus of 30 weakens the own row's hits: 6, 15 and 30.
        DamageCase{"ArmourBonusSlot1", kLeague, Side::Bottom, 1, kSpell500, 0, 0, {0, 0, 30}, 0, kPlain, 494},
        DamageCase{"ArmourBonusSlot4", kLeague, Side::Bottom, 4, kSpell500, 0, 0, {0, 0, 30}, 0, kPlain, 485},
        DamageCase{"ArmourBonusPhysical", kLeague, Side::Bottom, 2, kPhysical500, 0, 0, {0, 0, 30}, 0, kPlain, 470},
        // No critical without a critical raise, or with one of 0.
        DamageCase{"NoRaiseNoCritical", kLeague, Side::Bottom, 2, skill({{"jn", 0}, {"wlshbs", 1.5}}), 0, 100, {}, 0, kCritical, 150},
        DamageCase{"ZeroRaiseNoCritical", kLeague, Side::Bottom, 2, skill({{"jn", 0}, {"wlshbs", 1.5}, {"wlbj", 0}}), 0, 100, {}, 0, kCritical, 150},
        DamageCase{"CriticalRaise", kLeague, Side::Bottom, 2, skill({{"jn", 0}, {"wlshbs", 1.5}, {"wlbj", 3}}), 0, 100, {}, 0, kCritical, 450},
        // Without spell power the spell deals 0, and a physical step still deals its value.
        DamageCase{"AbsentSpellPower", kLeague, Side::Bottom, 2, kSpell500, velk::Num::absent(), 0, {10, 0, 0}, 0, kPlain, 0},
        DamageCase{"NaNSpellPower", kLeague, Side::Bottom, 2, kSpell500, velk::Num::absent() + 20, 0, {}, 0, kPlain, 0},
        DamageCase{"AbsentSpellPowerBothSteps", kLeague, Side::Bottom, 3, skill({{"jn", 100}, {"jnbs", 2}, {"wlshbs", 1}}),
                   velk::Num::absent(), 150, {}, 50, kPlain, 200}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

// A skill with both jnbs and wlshbs runs the spell step and then the physical one. The target's
// life falls by the sum, but the return value and the life steal use the second value alone.
// Armour 0 keeps the armour term out of both.
TEST(EngineResolution, BothDamageStepsEachTakeTheirValueAndKeepThePhysicalOne) {
  velk::Hero caster = makeHero(1, 2000, 100, 50, 80);
  velk::Hero target = makeHero(2, 2000, 100, 40, 0);
  caster.skill(3) = skill({{"jn", 100}, {"jnbs", 2}, {"wlshbs", 1}, {"jnxx", 1}});
  Dice dice(test::always(kPlain));
  const int damage = resolveOnTarget(caster, 3, target, resolutionTerms(BattleRules{}, Side::Top, 3, {}), dice);
  EXPECT_EQ(damage, 200);                          // 100 + 1 * 100
  EXPECT_DOUBLE_EQ(target.xl.value(), 2000 - 200 - 200);  // spell 100 + 2 * 50, then physical
  EXPECT_DOUBLE_EQ(caster.xl.value(), 2200);      // life steal from the physical value only
}

// The hit is the 547 of SpellBottomSlot1, and half of it is 273.5. The caster starts at its cap of
// 2000, so the gain shows that life steal is not capped; it also keeps its fraction, unlike the
// damage.
TEST(EngineResolution, LifeStealAddsAShareOfTheDamagePastTheCap) {
  velk::Hero caster = makeHero(1, 2000, 0, 60, 80);
  velk::Hero target = makeHero(2, 2000, 100, 40, 75);
  caster.skill(1) = skill({{"jn", 285}, {"jnbs", 4}, {"jnxx", 0.5}});
  Dice dice(test::always(kPlain));
  resolveOnTarget(caster, 1, target, resolutionTerms(BattleRules{}, Side::Bottom, 1, {10, 0, 15}), dice);
  EXPECT_DOUBLE_EQ(caster.xl.value(), 2000 + 273.5);
}

// Runs table heroes through the same formulas, so it ties the fixture's numbers to the engine's.
TEST(EngineResolution, WorkedHeroesFromTheTable) {
  Dice dice(test::always(kPlain));
  const BattleRules rules;

  velk::Hero h20 = test::hero20();
  velk::Hero target = makeHero(7, 1800, 100, 40, 75);
  EXPECT_EQ(resolveOnTarget(h20, 2, target, resolutionTerms(rules, Side::Top, 2, {}), dice), 180 + 300 - 75);
  // A constant source can't change its answer, so the critical roll needs dice of its own.
  Dice critical(test::always(kCritical));
  // The skill was used a moment ago and resolves again, since the cooldown is only written here
  // and not checked. The multiplier is now 2 + 3, which gives 5 * 150 = 750.
  EXPECT_EQ(resolveOnTarget(h20, 2, target, resolutionTerms(rules, Side::Top, 2, {}), critical), 180 + 750 - 75);
  // Using the skill copies its length jncdsx into the remaining cooldown jncd.
  EXPECT_DOUBLE_EQ(h20.skill(2).jncd.value(), 6);

  velk::Hero h43 = test::hero43();
  velk::Hero enemy = makeHero(8, 2000, 100, 40, 75);
  EXPECT_EQ(resolveOnTarget(h43, 4, enemy, resolutionTerms(rules, Side::Top, 4, {}), dice), 50 + 600 - 75);
  EXPECT_DOUBLE_EQ(enemy.wshj.value(), 3);
  // Half of the 575 dealt, on top of a life already at the cap.
  EXPECT_DOUBLE_EQ(h43.xl.value(), 2400 + 287.5);
  EXPECT_DOUBLE_EQ(h43.skill(4).jncd.value(), 23);
}

// The flat 300 comes first and is capped, then the spell adds 337 without a cap. The second
// target, already at 1800, proves the order: the flat heal gives nothing and the spell ends at
// 2137, whereas the reverse order would cut the result back to 1800.
TEST(EngineResolution, HeroTwoHealsAnAllyFlatThenBySpellPastTheCap) {
  Dice dice(test::always(kPlain));
  velk::Hero h2 = test::hero2();
  velk::Hero ally = makeHero(9, 1800, 100, 40, 75);
  ally.xl = 1000;
  const int damage = resolveOnTarget(h2, 3, ally, resolutionTerms(BattleRules{}, Side::Bottom, 3, {}), dice);
  EXPECT_EQ(damage, -337);
  EXPECT_DOUBLE_EQ(ally.xl.value(), 1000 + 300 + 337);

  velk::Hero full = makeHero(10, 1800, 100, 40, 75);
  resolveOnTarget(h2, 3, full, resolutionTerms(BattleRules{}, Side::Bottom, 3, {}), dice);
  EXPECT_DOUBLE_EQ(full.xl.value(), 1800 + 337);
}

// One row of the flat change table: the target's life, cap and invincibility before the cast, and
// its life after it.
struct FlatCase {
  std::string name;
  bool guard;  // the quick match's rule
  double jnhf, xl, xlsx, wd;
  double after;
};

class EngineFlatChange : public ::testing::TestWithParam<FlatCase> {};

TEST_P(EngineFlatChange, IsCappedAtTheLifeCap) {
  const FlatCase& c = GetParam();
  velk::Hero caster = makeHero(1, 2000, 100, 40, 80);
  // makeHero sets life and cap to the same value, so the life under test has to be written
  // afterwards.
  velk::Hero target = makeHero(2, c.xlsx, 100, 40, 500);
  target.xl = c.xl;
  target.wd = c.wd;
  // Without jnbs and wlshbs no damage step runs, so the target's armour of 500 must leave no trace
  // in the result.
  caster.skill(2) = skill({{"jn", 0}, {"jnhf", c.jnhf}});
  ResolutionTerms terms;
  // Set by hand instead of through BattleRules, so that the guard is the one thing that differs
  // between the rows.
  terms.flatChangeOnlyBelowCap = c.guard;
  Dice dice(test::always(kPlain));
  resolveOnTarget(caster, 2, target, terms, dice);
  EXPECT_DOUBLE_EQ(target.xl.value(), c.after);
}

// Without the guard the result is min(life + jnhf, cap), even when life was above the cap: 2500 +
// 300 ends at 1800, and so does 2500 - 300. With the guard a target at or above its cap is left
// alone, so 2500 stays 2500, while 1700 + 300 still stops at 1800. Invincibility does not block a
// flat loss: 1000 - 300 = 700.
INSTANTIATE_TEST_SUITE_P(
    EngineSteps, EngineFlatChange,
    ::testing::Values(FlatCase{"HealAtCap", false, 300, 1800, 1800, 0, 1800},
                      FlatCase{"HealAboveCapLowersToCap", false, 300, 2500, 1800, 0, 1800},
                      FlatCase{"HealBelowCap", false, 300, 1000, 1800, 0, 1300},
                      FlatCase{"HealStopsAtCap", false, 300, 1700, 1800, 0, 1800},
                      FlatCase{"HolyDamageThroughInvincibility", false, -300, 1000, 1800, 3, 700},
                      FlatCase{"HolyDamageAboveCapEndsAtMostAtCap", false, -300, 2500, 1800, 0, 1800},
                      FlatCase{"HealLiftsFallenHero", false, 300, 0, 1800, 0, 300},
                      FlatCase{"GuardHealAtCap", true, 300, 1800, 1800, 0, 1800},
                      FlatCase{"GuardHealAboveCap", true, 300, 2500, 1800, 0, 2500},
                      FlatCase{"GuardHealBelowCap", true, 300, 1700, 1800, 0, 1800}),
    [](const ::testing::TestParamInfo<FlatCase>& info) { return info.param.name; });

// The skill sets nearly every field at once, so one cast shows which steps invincibility stops.
// Only the spell and physical damage drop out. The flat loss, stun, armour, attack, spell power
// and cooldown length changes all land, and wd itself grows from 2 to 3.
TEST(EngineResolution, InvincibleTargetTakesEveryStepButTheDamage) {
  velk::Hero caster = makeHero(1, 2000, 200, 60, 80);
  velk::Hero target = makeHero(2, 1800, 100, 40, 90);
  target.xl = 1500;
  target.wd = 2;
  caster.skill(4) = skill({{"jn", 300}, {"jnbs", 2}, {"wlshbs", 2}, {"jnhf", -100}, {"jnyx", 2}, {"jnjj", -20}, {"jnwd", 1}, {"gjladd", 10}, {"fqadd", 5}, {"jnxx", 1}, {"jncd", 0}, {"jncdsx", 9}});
  // Lengthens the target's slot 1 from 4 to 5 below; the caster's own length of 9 is not touched.
  caster.jnaddcd = {1, 1, 1, 1};
  target.skill(1).jncdsx = 4;
  Dice dice(test::always(kCritical));

  const int damage = resolveOnTarget(caster, 4, target, resolutionTerms(BattleRules{}, Side::Bottom, 4, {}), dice);

  EXPECT_EQ(damage, 0);
  EXPECT_DOUBLE_EQ(target.xl.value(), 1400);  // the holy damage only
  EXPECT_DOUBLE_EQ(target.wshj.value(), 2);
  EXPECT_DOUBLE_EQ(target.hj.value(), 70);
  EXPECT_DOUBLE_EQ(target.wd.value(), 3);
  EXPECT_DOUBLE_EQ(target.wlsh.value(), 110);
  EXPECT_DOUBLE_EQ(target.fq.value(), 45);
  EXPECT_DOUBLE_EQ(target.skill(1).jncdsx.value(), 5);
  EXPECT_DOUBLE_EQ(caster.skill(4).jncd.value(), 9);
  EXPECT_DOUBLE_EQ(caster.xl.value(), 2000);  // nothing to steal
}

// A stun of 2 on a target with 4 left gives 2, neither 6 nor the longer of the two.
TEST(EngineResolution, StunIsSetNotAdded) {
  velk::Hero caster = makeHero(1, 2000, 100, 40, 80);
  velk::Hero target = makeHero(2, 2000, 100, 40, 80);
  target.wshj = 4;
  caster.skill(1) = skill({{"jn", 0}, {"jnyx", 2}});
  Dice dice(test::always(kPlain));
  resolveOnTarget(caster, 1, target, ResolutionTerms{}, dice);
  EXPECT_DOUBLE_EQ(target.wshj.value(), 2);
}

// The skill names no jncdsx, so the absent length is copied over the remaining cooldown of 0.
// Absent means never ready, so the skill can be used once.
TEST(EngineResolution, AbsentCooldownLengthLeavesTheSkillNeverReady) {
  velk::Hero caster = makeHero(1, 2000, 100, 40, 80);
  velk::Hero target = makeHero(2, 2000, 100, 40, 80);
  caster.skill(3) = skill({{"jn", 100}, {"wlshbs", 1}, {"jncd", 0}});
  Dice dice(test::always(kPlain));
  resolveOnTarget(caster, 3, target, ResolutionTerms{}, dice);
  EXPECT_TRUE(caster.skill(3).jncd.isAbsent());
}

// One row of the cooldown length table: the target's four lengths before and after a cast from the
// given slot.
struct LengthCase {
  std::string name;
  CooldownLengthRule rule;
  int slot;
  velk::Num change;
  std::array<velk::Num, 4> before;
  std::array<velk::Num, 4> after;
};

class EngineCooldownLengths : public ::testing::TestWithParam<LengthCase> {};

// The caster's change is the same in all four entries of jnaddcd, so a row tests which of the
// target's slots are reached and not which entry is read.
TEST_P(EngineCooldownLengths, ChangeByTheCastersPerHeroValues) {
  const LengthCase& c = GetParam();
  velk::Hero caster = makeHero(1, 2000, 100, 40, 80);
  velk::Hero target = makeHero(2, 2000, 100, 40, 80);
  caster.skill(c.slot) = skill({{"jn", 0}, {"jncdsx", 5}});
  caster.jnaddcd = {c.change, c.change, c.change, c.change};
  // Skill slots count from 1 and the arrays from 0.
  for (int i = 0; i < 4; ++i) target.skill(i + 1).jncdsx = c.before[static_cast<std::size_t>(i)];
  ResolutionTerms terms;
  terms.cooldownLengthRule = c.rule;
  Dice dice(test::always(kPlain));

  resolveOnTarget(caster, c.slot, target, terms, dice);

  for (int i = 0; i < 4; ++i) {
    // Compared with same because some rows expect an absent length to stay absent.
    EXPECT_TRUE(target.skill(i + 1).jncdsx.same(c.after[static_cast<std::size_t>(i)])) << "slot " << i + 1;
  }
  EXPECT_TRUE(target.skill(1).jncd == 0);  // remaining cooldowns untouched
}

const velk::Num kAbsent = velk::Num::absent();

// AllSlotsFromOne changes lengths of at least 1 whatever slot was cast: with a change of 2, 5
// becomes 7 and 1 becomes 3, while 0 stays 0; with -2, 0.5 stays 0.5. CastSlotOnly changes just
// the slot that was cast, and there a length of 0 does move, to 2. An absent length stays absent
// under both rules, and an absent change alters nothing.
INSTANTIATE_TEST_SUITE_P(
    EngineSteps, EngineCooldownLengths,
    ::testing::Values(
        LengthCase{"AllSlotsLengthen", CooldownLengthRule::AllSlotsFromOne, 2, 2, {5, 0, 1, kAbsent}, {7, 0, 3, kAbsent}},
        LengthCase{"AllSlotsShorten", CooldownLengthRule::AllSlotsFromOne, 1, -2, {2, 3, 0.5, 20}, {0, 1, 0.5, 18}},
        // A shortening stops at 0 instead of locking the skill with a negative length.
        LengthCase{"ShorteningStopsAtZero", CooldownLengthRule::AllSlotsFromOne, 1, -3, {2, 1, 3, 4}, {0, 0, 0, 1}},
        LengthCase{"NoPerHeroValues", CooldownLengthRule::AllSlotsFromOne, 1, kAbsent, {5, 5, 5, 5}, {5, 5, 5, 5}},
        LengthCase{"CastSlotOnly", CooldownLengthRule::CastSlotOnly, 3, 2, {5, 0, 0, 5}, {5, 0, 2, 5}},
        LengthCase{"CastSlotOnlyAbsentLength", CooldownLengthRule::CastSlotOnly, 3, 2, {5, 5, kAbsent, 5},
                   {5, 5, kAbsent, 5}}),
    [](const ::testing::TestParamInfo<LengthCase>& info) { return info.param.name; });

}  // namespace
}  // namespace battle
