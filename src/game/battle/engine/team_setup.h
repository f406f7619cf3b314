#pragma once
// Building the two rows of a battle: the copies of the teams, invincibility
// cleared, the opponent row strengthened by the league tier, and the random
// hero draws of the screens that pick their heroes from the hero table.
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "game/battle/engine/battle_rules.h"
#include "game/battle/engine/dice.h"
#include "game/battle/engine/row.h"

namespace battle {

// Five heroes in card order. Extra heroes are dropped and missing ones are
// filled with fallen stand-ins that never act (each with a debug line), so a
// short team loses those places instead of breaking the battle.
Row makeRow(std::vector<velk::Hero> heroes, std::string_view rowName);
// The same into a row that is there already: each hero is copied onto the
// record in its place, whose texts keep their storage.
void fillRow(Row& row, const std::vector<velk::Hero>& heroes, std::string_view rowName);

// Invincibility `wd` back to 0 on every hero of the row.
void clearInvincibility(Row& row);

// Adds the tier bonus to every hero of the row: life and life cap, spell
// power, attack. A zero bonus (tier 1, or a tier outside 1..4) adds nothing,
// so a hero without spell power keeps it absent; any other bonus turns an
// absent spell power into not-a-number.
void addTierBonus(Row& row, const TierBonus& bonus);

// The numbers 1..n in a random order (Fisher-Yates from the end: n - 1 draws).
std::vector<int> randomOrder(int n, Dice& dice);

// The league opponents: entries 6..10 of a random order of hero IDs 1..111.
std::array<int, kRowSize> drawLeagueOpponentIds(Dice& dice);

// The quick match: the first ten of a random order of hero IDs 1..25; the
// first five for the bottom row, the next five for the top row.
std::pair<std::array<int, kRowSize>, std::array<int, kRowSize>> drawQuickMatchIds(Dice& dice);

}  // namespace battle
