/*
 * Maps a skill's `jf` to whom it may target; a present 0 gives Anyone, not Opponent.
 */
#include "game/battle/engine/cast.h"

namespace battle {

TargetKind targetKindOf(const velk::Skill& skill) {
  if (skill.jf.isAbsent()) return TargetKind::Opponent;
  if (skill.jf == 1) return TargetKind::Caster;
  if (skill.jf == 2) return TargetKind::OwnRow;
  return TargetKind::Anyone;
}

}  // namespace battle
