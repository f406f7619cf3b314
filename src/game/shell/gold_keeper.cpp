#include "game/shell/gold_keeper.h"

#include <algorithm>

#include "game/shell/gold_sums.h"
#include "platform/system/log.h"

namespace game {

namespace {

// An amount of gold held to 0 … the top.
int held(std::int64_t amount) { return static_cast<int>(std::clamp<std::int64_t>(amount, 0, GoldKeeper::kMax)); }

}  // namespace

GoldKeeper::GoldKeeper(int gold, int stake) : spendable_(held(gold)), staked_(held(stake)) {}

int GoldKeeper::total() const { return held(std::int64_t{spendable_} + staked_); }

void GoldKeeper::reset(int gold) {
  const std::int64_t heldOut = staked_;
  if (gold < 0 || gold < heldOut)
    platform::debugLog("gold: set to ", gold, " with ", heldOut, " held out; the spendable gold becomes ",
                       held(gold - heldOut));
  spendable_ = held(std::int64_t{gold} - heldOut);
}

void GoldKeeper::earn(int amount) {
  if (amount < 0) {
    platform::debugLog("gold: a gain of ", amount, " ignored");
    return;
  }
  spendable_ = held(std::int64_t{spendable_} + amount);
}

bool GoldKeeper::spend(int amount) {
  if (amount < 0 || spendable_ < amount) return false;
  spendable_ -= amount;
  return true;
}

int GoldKeeper::lose(int amount) {
  const int taken = std::clamp(amount, 0, spendable_);
  spendable_ -= taken;
  return taken;
}

bool StakeBank::stakeFromBank(int amount) {
  if (amount < 0 || bankGold() < amount) return false;
  gold::move(bankGold(), stakeGold(), amount);
  return true;
}

void StakeBank::stakeAll() { gold::move(bankGold(), stakeGold(), bankGold()); }

void StakeBank::cashOut() { gold::move(stakeGold(), bankGold(), stakeGold()); }

void StakeBank::multiplyStake(double factor) { stakeGold() = held(gold::times(stakeGold(), factor)); }

}  // namespace game
