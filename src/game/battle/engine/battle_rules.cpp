/*
 * Builds each screen's rules by starting from the member defaults and overriding what differs. The
 * league presets keep every default, the online ones swap only the tier table, and the quick match
 * overrides six fields.
 */
#include "game/battle/engine/battle_rules.h"

namespace battle {

const TierTable kLeagueTierBonus = {{
    {0, 0, 0},
    {300, 20, 30},
    {1200, 100, 120},
    {2200, 200, 220},
}};

const TierTable kQuickAndOnlineTierBonus = {{
    {0, 0, 0},
    {300, 20, 30},
    {600, 50, 60},
    {2200, 200, 220},
}};

TierBonus BattleRules::tier(int leagueTier) const {
  // The check guards the array index: tier 3 reads entry 2, while tier 0 or 5 yields zero bonuses.
  if (leagueTier < 1 || leagueTier > 4) return {};
  return tierBonus[static_cast<std::size_t>(leagueTier - 1)];
}

BattleRules BattleRules::leagueAutomatic() { return BattleRules{}; }

BattleRules BattleRules::leagueManual() { return BattleRules{}; }

BattleRules BattleRules::quickMatch() {
  BattleRules rules;
  // Both rows now use 0.2 for slot 1, so 50 armour takes 10 off such a spell.
  rules.topSlot1SpellArmour = rules.bottomSlot1SpellArmour;
  rules.flatChangeOnlyBelowCap = true;
  rules.cooldownLengthRule = CooldownLengthRule::CastSlotOnly;
  rules.drawRound = 70;
  rules.tierBonus = kQuickAndOnlineTierBonus;
  rules.tacticsPicks = false;
  return rules;
}

BattleRules BattleRules::onlineAutomatic() {
  BattleRules rules;
  rules.tierBonus = kQuickAndOnlineTierBonus;
  return rules;
}

BattleRules BattleRules::onlineManual() { return onlineAutomatic(); }

bool isTenRoundMark(int roundCounter) {
  return roundCounter >= 10 && roundCounter <= 60 && roundCounter % 10 == 0;
}

}  // namespace battle
