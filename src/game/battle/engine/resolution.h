#pragma once
// One skill landing on one hero. The steps, in order:
//   0  critical roll ceil(3u), drawn first for every target; 3 allows a critical hit
//   1  flat life change `jnhf`, then capped at `xlsx` (holy damage when negative)
//   2  spell damage `jnbs`, only on a target whose `wd` is 0:
//        int32(jn + jnbs * (fq + spell bonus) - (hj + armour bonus) * armour factor)
//   3  physical damage `wlshbs`, only on a target whose `wd` is 0:
//        int32(jn + (wlshbs [+ wlbj on a critical]) * (wlsh + attack bonus) - (hj + armour bonus))
//   4  stun `jnyx` (set)      5  armour `jnjj` (added)
//   6  the caster's remaining cooldown takes the slot's cooldown length
//   7  the caster's per-hero changes `jnaddcd1..4` onto the target's cooldown lengths
//   8  invincibility `jnwd`   9  attack `gjladd`   10  spell power `fqadd` (all added)
//   11 life steal: the caster gains the last damage value times `jnxx`, uncapped
// An absent effect field skips its step. Damage values are 32-bit whole
// numbers (fraction dropped toward zero; not-a-number gives 0), so a caster
// without spell power deals 0 in its spell step. A negative damage heals,
// without cap.
#include "game/battle/engine/battle_rules.h"
#include "game/battle/engine/dice.h"
#include "game/battle/engine/tactics.h"

namespace battle {

struct ResolutionTerms {
  double spellArmour = 0.5;        // share of the target's armour that spell damage subtracts
  TacticsBonuses bonuses;          // the caster's row's bonuses
  bool flatChangeOnlyBelowCap = false;
  CooldownLengthRule cooldownLengthRule = CooldownLengthRule::AllSlotsFromOne;
};

// The terms for a cast of `slot` by a hero of row `caster` under `rules`.
ResolutionTerms resolutionTerms(const BattleRules& rules, Side caster, int slot, const TacticsBonuses& bonuses);

// Applies slot 1..4 of `caster` to `target` (which may be the caster itself)
// and returns the damage value of the last damage step, 0 when none ran.
int resolveOnTarget(velk::Hero& caster, int slot, velk::Hero& target, const ResolutionTerms& terms, Dice& dice);

}  // namespace battle
