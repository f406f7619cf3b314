/*
 * Lands one skill on one hero. resolutionTerms first condenses the rules, the caster's row, the
 * slot and the tactics bonuses into terms; resolveOnTarget then edits both heroes in place, so
 * later steps read what earlier ones wrote. Since caster and target may be the same hero, moving a
 * step can change the result.
 */
#include "game/battle/engine/resolution.h"

namespace battle {

namespace {

using velk::Num;

void applyFlatChange(const velk::Skill& skill, velk::Hero& target, bool onlyBelowCap) {
  if (skill.jnhf.isAbsent()) return;
  // Under this rule a hero at its cap skips a negative `jnhf` too, so holy damage leaves it
  // untouched.
  if (onlyBelowCap && !(target.xl < target.xlsx)) return;
  target.xl += skill.jnhf;
  // Also trims life that was already above the cap: 1100 of 1000 with a change of 50 ends at 1000.
  if (target.xl > target.xlsx) target.xl = target.xlsx;
}

int spellValue(const velk::Skill& skill, const velk::Hero& caster, const velk::Hero& target,
               const ResolutionTerms& terms) {
  // With jn 100, jnbs 2, spell power 50 plus 10, armour 40 and a share of 0.5 this gives 100 + 120
  // - 20 = 200.
  Num value = skill.jn + skill.jnbs * (caster.fq + terms.bonuses.fq) -
              (target.hj + terms.bonuses.hj) * terms.spellArmour;
  return value.toInt();
}

int physicalValue(const velk::Skill& skill, const velk::Hero& caster, const velk::Hero& target,
                  const ResolutionTerms& terms, int roll) {
  Num multiplier = skill.wlshbs;
  if (roll == 3 && skill.wlbj > 0) multiplier = skill.wlshbs + skill.wlbj;
  Num value = skill.jn + multiplier * (caster.wlsh + terms.bonuses.gjl) - (target.hj + terms.bonuses.hj);
  return value.toInt();
}

int strike(velk::Hero& target, int damage) {
  target.xl -= damage;
  return damage;
}

// A shortened cooldown length stops at 0 (a skill usable every round) rather
// than going negative, which would lock the skill for the rest of the battle.
void changeLength(Num& length, Num change) {
  length += change;
  if (length < 0) length = 0;
}

void changeCooldownLengths(const velk::Hero& caster, int slot, velk::Hero& target, CooldownLengthRule rule) {
  if (rule == CooldownLengthRule::CastSlotOnly) {
    const Num change = caster.jnaddcd[static_cast<std::size_t>(slot - 1)];
    Num& length = target.skill(slot).jncdsx;
    if (change.present() && length.present()) changeLength(length, change);
    return;
  }
  for (int i = 1; i <= 4; ++i) {
    const Num change = caster.jnaddcd[static_cast<std::size_t>(i - 1)];
    Num& length = target.skill(i).jncdsx;
    // A length of 0 stays 0 here even when the change is positive; a length of 2 with a change of
    // -3 stops at 0.
    if (change.present() && length >= 1) changeLength(length, change);
  }
}

void addIfPresent(Num& field, Num change) {
  if (change.present()) field += change;
}

}  // namespace

ResolutionTerms resolutionTerms(const BattleRules& rules, Side caster, int slot, const TacticsBonuses& bonuses) {
  ResolutionTerms terms;
  terms.spellArmour = slot == 1 ? rules.slot1SpellArmour(caster) : rules.spellArmour;
  terms.bonuses = bonuses;
  terms.flatChangeOnlyBelowCap = rules.flatChangeOnlyBelowCap;
  terms.cooldownLengthRule = rules.cooldownLengthRule;
  return terms;
}

int resolveOnTarget(velk::Hero& caster, int slot, velk::Hero& target, const ResolutionTerms& terms, Dice& dice) {
  // Drawn even for skills without physical damage, so each landing uses exactly one draw.
  const int roll = dice.ceilOf(3);
  int damage = 0;
  const velk::Skill& skill = caster.skill(slot);

  applyFlatChange(skill, target, terms.flatChangeOnlyBelowCap);
  if (skill.jnbs.present() && target.wd == 0) damage = strike(target, spellValue(skill, caster, target, terms));
  if (skill.wlshbs.present() && target.wd == 0) {
    // Overwrites the spell value: after 200 spell and 80 physical damage the target has lost 280,
    // but 80 is returned and feeds life steal.
    damage = strike(target, physicalValue(skill, caster, target, terms, roll));
  }
  if (skill.jnyx.present()) target.wshj = skill.jnyx;
  addIfPresent(target.hj, skill.jnjj);
  // Must precede the length changes: on a self-cast they alter this same length, and the new one
  // counts only from the next cast.
  caster.skill(slot).jncd = skill.jncdsx;
  changeCooldownLengths(caster, slot, target, terms.cooldownLengthRule);
  // Added after both damage steps, so invincibility granted by this skill does not block its own
  // damage.
  addIfPresent(target.wd, skill.jnwd);
  addIfPresent(target.wlsh, skill.gjladd);
  addIfPresent(target.fq, skill.fqadd);
  if (skill.jnxx.present()) caster.xl += Num(damage) * skill.jnxx;
  return damage;
}

}  // namespace battle
