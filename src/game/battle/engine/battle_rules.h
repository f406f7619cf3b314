#pragma once
// The rule differences between the battle screens. The engine holds one set
// of rules per battle; a screen picks its preset and changes nothing else.
#include <array>

#include "game/battle/engine/row.h"

namespace battle {

// What the opponent row gains per league tier: life and life cap by `xl`,
// spell power by `fq`, attack by `wlsh`. Armour never changes.
struct TierBonus {
  double xl = 0;
  double fq = 0;
  double wlsh = 0;
};

// Tier 1..4; any other tier gives no bonus.
using TierTable = std::array<TierBonus, 4>;

// The league table, and the table of the quick match and the online battles
// (which differ at tier 3 only).
extern const TierTable kLeagueTierBonus;
extern const TierTable kQuickAndOnlineTierBonus;

// How a landing skill's caster changes its targets' cooldown lengths.
enum class CooldownLengthRule {
  // Every per-hero change `jnaddcd1..4` onto the target's length of the same
  // slot, where that length is 1 or more.
  AllSlotsFromOne,
  // Only the cast slot's change, onto the target's length of that slot,
  // whatever that length is.
  CastSlotOnly,
};

struct BattleRules {
  // Share of the target's armour that spell damage subtracts, by the caster's
  // row for slot 1, and for slots 2..4 of both rows.
  double bottomSlot1SpellArmour = 0.2;
  double topSlot1SpellArmour = 0.5;
  double spellArmour = 0.5;
  // The flat life change lands only on a target below its life cap.
  bool flatChangeOnlyBelowCap = false;
  CooldownLengthRule cooldownLengthRule = CooldownLengthRule::AllSlotsFromOne;
  // The round counter value that ends the battle in a draw.
  int drawRound = 80;
  TierTable tierBonus = kLeagueTierBonus;
  // The row whose pending skill lands first when both fall due together.
  Side firstToResolve = Side::Bottom;
  // At the ten-round marks the league battles offer a tactics pick; the quick
  // match only pauses for its countdown.
  bool tacticsPicks = true;

  double slot1SpellArmour(Side caster) const {
    return caster == Side::Bottom ? bottomSlot1SpellArmour : topSlot1SpellArmour;
  }
  // Tier 1..4, else none.
  TierBonus tier(int leagueTier) const;

  // The automatic (`game`) and manual (`fbgame`) league battles.
  static BattleRules leagueAutomatic();
  static BattleRules leagueManual();
  // The two-player quick match (`gamepk`): every move resolves as the bottom
  // row's does, the flat change guards the cap, only the cast slot changes
  // cooldown lengths, the draw comes at 70, no tactics, its own tier table.
  static BattleRules quickMatch();
  // The online battles (`wgame`, `wfbgame`): league rules with the online tier table.
  static BattleRules onlineAutomatic();
  static BattleRules onlineManual();
};

// Ten-round marks: 10, 20, 30, 40, 50, 60.
bool isTenRoundMark(int roundCounter);

}  // namespace battle
