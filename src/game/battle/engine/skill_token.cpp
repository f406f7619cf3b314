#include "game/battle/engine/skill_token.h"

namespace battle {

std::string skillToken(int position, int slot) {
  std::string token = "ajna";
  token[0] = static_cast<char>('a' + position);
  token[3] = static_cast<char>('a' + slot - 1);
  return token;
}

std::optional<TokenSkill> readSkillToken(std::string_view token) {
  if (token.size() < 4) return std::nullopt;
  const int position = token[0] - 'a';
  const int slot = token[3] - 'a' + 1;
  if (!isPosition(position) || slot < 1 || slot > 4) return std::nullopt;
  return TokenSkill{position, slot};
}

ReadySkills listReadySkills(const Row& row) {
  ReadySkills tokens;
  for (int position = 0; position < kRowSize; ++position) {
    const velk::Hero& hero = row[static_cast<std::size_t>(position)];
    if (!isAlive(hero) || isStunned(hero)) continue;
    for (int slot = 1; slot <= 4; ++slot) {
      tokens.pushIf({position, slot}, isReady(hero, slot));
    }
  }
  return tokens;
}

}  // namespace battle
