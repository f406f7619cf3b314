/*
 * Builds the tip line for a skill slot from its readiness, its target field and, if asked, its
 * cooldown.
 */
#include "game/battle/battle_texts.h"

#include "game/battle/engine/row.h"

namespace game::battletext {

namespace {

// The sentence for a ready skill, by its target field `jf`.
std::optional<std::string_view> readySentence(const velk::Num& jf) {
  // An absent field counts as a known kind, the opponent; a number outside 1 to 3, such as 4,
  // yields no sentence.
  if (jf.isAbsent()) return kTipOpponent;
  if (jf == 1) return kTipCaster;
  if (jf == 2) return kTipOwnSide;
  if (jf == 3) return kTipAnyone;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> skillTip(const velk::Hero& hero, int slot, bool withCooldown) {
  if (slot < 1 || slot > 4) return std::nullopt;
  const velk::Skill& skill = hero.skill(slot);
  // A cooling slot gets the cooling sentence whatever its `jf`, so only a ready slot can end up
  // without a tip.
  std::optional<std::string_view> sentence =
      battle::isReady(hero, slot) ? readySentence(skill.jf) : std::optional<std::string_view>(kTipCooling);
  if (!sentence) return std::nullopt;
  std::string tip(*sentence);
  if (withCooldown) tip += std::string(kTipCooldownLabel) + skill.jncd.toShownText();
  return tip;
}

}  // namespace game::battletext
