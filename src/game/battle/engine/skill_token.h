#pragma once
// Skill tokens: a ready skill of a row named by four letters, the card
// position a..e, "jn", the slot a..d ("ajna" is slot 1 at position 0, "ejnd"
// slot 4 at position 4).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/battle/engine/row.h"

namespace battle {

struct TokenSkill {
  int position = 0;  // 0..4
  int slot = 1;      // 1..4
  friend bool operator==(const TokenSkill&, const TokenSkill&) = default;
};

std::string skillToken(int position, int slot);
// Reads the first and the fourth letter; anything else (or an empty token) is no skill.
std::optional<TokenSkill> readSkillToken(std::string_view token);

// The row's ready skills in card order, then slot order: every slot whose
// remaining cooldown is exactly 0, of every hero alive and not stunned.
std::vector<std::string> listReadySkills(const Row& row);

}  // namespace battle
