/*
 * Each move works directly on the two amounts the subclass exposes by reference, so nothing is
 * kept here.
 */
#include "game/shell/stake_bank.h"

#include "game/shell/gold_sums.h"

namespace game {

// A negative amount is refused too; zero succeeds even with an empty bank, and a bank of 100
// allows 100 but not 101.
bool StakeBank::stakeFromBank(int amount) {
  if (amount < 0 || bankGold() < amount) return false;
  gold::move(bankGold(), stakeGold(), amount);
  return true;
}

void StakeBank::stakeAll() { gold::move(bankGold(), stakeGold(), bankGold()); }

void StakeBank::cashOut() { gold::move(stakeGold(), bankGold(), stakeGold()); }

void StakeBank::multiplyStake(double factor) { stakeGold() = gold::heldAmount(gold::times(stakeGold(), factor)); }

}  // namespace game
