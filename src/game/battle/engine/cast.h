#pragma once
// A committed move: who casts which skill at which card. A cast is a value,
// fixed when it is committed; what a screen shows or taps afterwards never
// changes it.
#include "game/battle/engine/row.h"

namespace battle {

// Whom a skill may target, from its `jf` field. The numbers are the targeting
// kinds of the hero panel (`jnaddEve`).
enum class TargetKind {
  Opponent = 0,  // `jf` absent: one hero of the other row
  Caster = 1,    // `jf` 1: the caster itself
  OwnRow = 2,    // `jf` 2: one hero of the caster's row, the caster included
  Anyone = 3,    // `jf` 3 (no hero has it) or any other value: lands on nobody
};

TargetKind targetKindOf(const velk::Skill& skill);

struct Cast {
  Side side = Side::Bottom;  // the caster's row
  int caster = 0;            // the caster's position
  int slot = 1;              // skill slot 1..4
  TargetKind kind = TargetKind::Opponent;
  CardRef target;            // the chosen card

  CardRef casterCard() const { return {side, caster}; }
  friend bool operator==(const Cast&, const Cast&) = default;
};

}  // namespace battle
