#pragma once
// Skill tokens: a ready skill of a row, its card position and slot. Written
// out (for logs and tests) a token is four letters, the card position a..e,
// "jn", the slot a..d ("ajna" is slot 1 at position 0, "ejnd" slot 4 at
// position 4).
#include <optional>
#include <string>
#include <string_view>

#include "game/battle/engine/row.h"
#include "game/battle/engine/small_list.h"

namespace battle {

struct TokenSkill {
  int position = 0;  // 0..4
  int slot = 1;      // 1..4
  friend bool operator==(const TokenSkill&, const TokenSkill&) = default;
};

// Every slot of every hero of a row: the longest list of ready skills.
using ReadySkills = SmallList<TokenSkill, kRowSize * 4>;

std::string skillToken(int position, int slot);
// Reads the first and the fourth letter; anything else (or an empty token) is no skill.
std::optional<TokenSkill> readSkillToken(std::string_view token);

// The row's ready skills in card order, then slot order: every slot whose
// remaining cooldown is exactly 0, of every hero alive and not stunned.
ReadySkills listReadySkills(const Row& row);
// The same into a list kept from round to round.
void listReadySkills(const Row& row, ReadySkills& tokens);

}  // namespace battle
