#pragma once
// Tactics bonuses: each row's spell-power, attack and armour bonus (read by
// every landing of that row's skills) and its pending life bonus (added once
// to the row's heroes by the watch). A pick sets one of the four and leaves
// the others as they are.
#include <array>
#include <optional>

#include "game/battle/engine/dice.h"

namespace battle {

struct TacticsBonuses {
  int fq = 0;   // `addFQ` / `addFQai`: added to the caster's spell power
  int gjl = 0;  // `addGJL` / `addGJLai`: added to the caster's attack
  int hj = 0;   // `addHJ` / `addHJai`: added to the armour of every hero this row's skills reach
  int xl = 0;   // `addXL` / `addXLai`: pending life for every hero of the row
  friend bool operator==(const TacticsBonuses&, const TacticsBonuses&) = default;
};

enum class TacticsKind { SpellPower, Attack, Armour, Life };

struct TacticsOffer {
  TacticsKind kind = TacticsKind::SpellPower;
  int value = 0;
};

// The offer shown on frame 1..10 of an offer card; none for any other frame.
std::optional<TacticsOffer> tacticsOffer(int frame);

// Sets the offer's bonus; a frame outside 1..10 sets nothing. True when set.
bool applyTactics(TacticsBonuses& bonuses, int frame);

// The three offer cards of a picker, each drawn on its own from 1..10 (three draws).
std::array<int, 3> drawTacticsOffers(Dice& dice);

// The opponent's pick: one of frames 2, 3, 5, 6, 8, 10, each one time in six (one draw).
int drawOpponentTacticsFrame(Dice& dice);

}  // namespace battle
