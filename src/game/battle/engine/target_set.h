#pragma once
// The heroes a cast reaches: from its target kind, its skill area (`jnmb`)
// and the chosen card, the positions on the aimed row in order of resolution.
//
//   kind      area     reached
//   opponent  absent   the chosen hero
//   opponent  3        the chosen hero, then its left and right neighbours
//                      that exist and are not invincible
//   opponent  5        every hero of the row that is not invincible
//   caster    any      the caster alone
//   own row   absent   the chosen hero
//   own row   5        all five, fallen and invincible ones included
//   anything else      nobody
//
// The chosen hero is always reached, fallen or invincible; a fallen hero is
// reached like any other, so a heal can bring it back.
#include "game/battle/engine/cast.h"
#include "game/battle/engine/small_list.h"

namespace battle {

// Positions on the aimed row, in order of resolution.
using TargetSet = SmallList<int, kRowSize>;

TargetSet targetSet(const Row& aimedRow, const Cast& cast, velk::Num area);

}  // namespace battle
