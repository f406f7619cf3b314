/*
 * Turns offer frames into a row's bonuses. Draws yield frame numbers, tacticsOffer looks them up
 * at frame minus one, and applyTactics writes the value into the field for its kind.
 */
#include "game/battle/engine/tactics.h"

namespace battle {

namespace {

// The order defines the frames: frame 5 is entry 4, attack 20.
constexpr std::array<TacticsOffer, 10> kOffers = {{
    {TacticsKind::SpellPower, 5},
    {TacticsKind::SpellPower, 10},
    {TacticsKind::SpellPower, 25},
    {TacticsKind::Attack, 10},
    {TacticsKind::Attack, 20},
    {TacticsKind::Attack, 50},
    {TacticsKind::Armour, 15},
    {TacticsKind::Armour, 30},
    {TacticsKind::Life, 50},
    {TacticsKind::Life, 100},
}};

// Leaves out frames 1, 4, 7 and 9, the smallest offer of each kind.
constexpr std::array<int, 6> kOpponentFrames = {2, 3, 5, 6, 8, 10};

int& field(TacticsBonuses& bonuses, TacticsKind kind) {
  switch (kind) {
    case TacticsKind::SpellPower: return bonuses.fq;
    case TacticsKind::Attack: return bonuses.gjl;
    case TacticsKind::Armour: return bonuses.hj;
    case TacticsKind::Life: break;
  }
  return bonuses.xl;
}

}  // namespace

std::optional<TacticsOffer> tacticsOffer(int frame) {
  if (frame < 1 || frame > static_cast<int>(kOffers.size())) return std::nullopt;
  return kOffers[static_cast<std::size_t>(frame - 1)];
}

bool applyTactics(TacticsBonuses& bonuses, int frame) {
  std::optional<TacticsOffer> offer = tacticsOffer(frame);
  if (!offer) return false;
  // Replaces the old bonus: spell power 25 followed by a pick of 5 leaves 5.
  field(bonuses, offer->kind) = offer->value;
  return true;
}

std::array<int, 3> drawTacticsOffers(Dice& dice) {
  std::array<int, 3> frames{};
  // Nothing prevents repeats, so two cards may show the same frame.
  for (int& frame : frames) frame = dice.oneTo(10);
  return frames;
}

int drawOpponentTacticsFrame(Dice& dice) {
  return kOpponentFrames[static_cast<std::size_t>(dice.position(static_cast<int>(kOpponentFrames.size())))];
}

}  // namespace battle
