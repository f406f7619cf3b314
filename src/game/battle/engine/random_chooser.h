#pragma once
// The random chooser's two draws: a skill among a row's ready skills, and a
// target hero on a row.
#include <optional>

#include "game/battle/engine/dice.h"
#include "game/battle/engine/skill_token.h"

namespace battle {

// One ready skill drawn uniformly from the list (one draw; none for an empty
// list, which draws nothing). Inline, so that the answer is not built in
// memory and read back in other widths than it was written.
inline std::optional<TokenSkill> drawReadySkill(const ReadySkills& tokens, Dice& dice) {
  if (tokens.empty()) return std::nullopt;
  return tokens[static_cast<std::size_t>(dice.position(static_cast<int>(tokens.size())))];
}

// A position drawn uniformly 0..4 (one draw). When the hero there is fallen
// or not at invincibility 0, the highest position whose hero is alive and at
// invincibility 0 is taken instead; when there is none, the drawn position stays.
int drawTarget(const Row& row, Dice& dice);

}  // namespace battle
