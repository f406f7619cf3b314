/*
 * Keeps the two amounts within 0 … 2147483647: sums are widened to 64 bits, then cut by
 * heldAmount().
 */
#include "game/shell/gold_keeper.h"

#include <algorithm>
#include <cstdint>

#include "game/shell/gold_sums.h"
#include "platform/system/log.h"

namespace game {

using gold::heldAmount;

GoldKeeper::GoldKeeper(int gold, int stake) : spendable_(heldAmount(gold)), staked_(heldAmount(stake)) {}

int GoldKeeper::total() const { return heldAmount(std::int64_t{spendable_} + staked_); }

// With 30 staked, reset(100) leaves 70 spendable; reset(20) leaves 0, and total() still answers
// 30.
void GoldKeeper::reset(int gold) {
  const std::int64_t heldOut = staked_;
  if (gold < 0 || gold < heldOut)
    platform::debugLog("gold: set to ", gold, " with ", heldOut, " held out; the spendable gold becomes ",
                       heldAmount(gold - heldOut));
  spendable_ = heldAmount(std::int64_t{gold} - heldOut);
}

void GoldKeeper::earn(int amount) {
  if (amount < 0) {
    platform::debugLog("gold: a gain of ", amount, " ignored");
    return;
  }
  spendable_ = heldAmount(std::int64_t{spendable_} + amount);
}

bool GoldKeeper::spend(int amount) {
  if (amount < 0 || spendable_ < amount) return false;
  spendable_ -= amount;
  return true;
}

int GoldKeeper::lose(int amount) {
  // A negative amount takes 0, and 50 out of 30 takes 30; std::clamp needs spendable_ not to be
  // below 0.
  const int taken = std::clamp(amount, 0, spendable_);
  spendable_ -= taken;
  return taken;
}

}  // namespace game
