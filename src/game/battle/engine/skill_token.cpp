#include "game/battle/engine/skill_token.h"

#include <bit>
#include <cstdint>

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

namespace {

// One bit per slot of the row, position by position (bit 4 * position + slot - 1),
// set for the ready skills. Built without a branch on the heroes: whether a
// hero can act changes unpredictably from round to round.
std::uint32_t readyBits(const Row& row) {
  std::uint32_t bits = 0;
  for (int position = 0; position < kRowSize; ++position) {
    const velk::Hero& hero = row[static_cast<std::size_t>(position)];
    const bool acts = isAlive(hero) & !isStunned(hero);
#pragma GCC unroll 4
    for (int slot = 1; slot <= 4; ++slot) {
      const bool ready = acts & isReady(hero, slot);
      bits |= static_cast<std::uint32_t>(ready) << (4 * position + slot - 1);
    }
  }
  return bits;
}

}  // namespace

ReadySkills listReadySkills(const Row& row) {
  ReadySkills tokens;
  listReadySkills(row, tokens);
  return tokens;
}

void listReadySkills(const Row& row, ReadySkills& tokens) {
  tokens.clear();
  for (std::uint32_t bits = readyBits(row); bits != 0; bits &= bits - 1) {
    const int bit = std::countr_zero(bits);
    tokens.push_back({bit / 4, bit % 4 + 1});
  }
}

}  // namespace battle
