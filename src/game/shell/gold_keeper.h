#pragma once
// The player's gold, kept in one place for the whole run. Two amounts make
// it up:
// - the spendable gold (the bank of the card stake game, the money read-outs);
// - the stake that the card stake game holds out of it.
// Every screen reads the gold here and changes it through the operations
// below, whose sums are held to 0 … 2147483647 (a sum past the top holds at
// the top). The store gets one value, `stored()`: what a restart must give
// back, the spendable gold and the stake out, so a stake still out when the
// run ends comes back as gold.

#include "game/shell/gold_sums.h"
#include "game/shell/stake_bank.h"
#include "platform/value/value.h"

namespace game {

class GoldKeeper : public StakeBank {
 public:
  static constexpr int kMax = static_cast<int>(gold::kMax);

  // `gold` spendable and `stake` staked, each held to 0 … the top.
  explicit GoldKeeper(int gold = 0, int stake = 0);

  int spendable() const { return spendable_; }
  int staked() const override { return staked_; }
  // True while a stake is out: the store then holds more than the spendable
  // gold.
  bool holdsOut() const { return staked_ > 0; }
  // Everything the player has: spendable and staked, held at the top.
  int total() const;
  // The value stored under "jqian": what a restart gives back.
  platform::Value stored() const { return total(); }

  // The gold is `gold` in all (a loaded save, the start of a first run, the
  // first purchase's fresh start): what is held out is part of it, the rest
  // is spendable.
  void reset(int gold);
  // Prizes, rewards and winnings.
  void earn(int amount);
  // A purchase: false, with nothing paid, when the spendable gold is short.
  bool spend(int amount);
  // A loss: as much of `amount` as there is; answers what was taken.
  int lose(int amount);

  // The card stake game stakes from the spendable gold.
  int bank() const override { return spendable_; }

 protected:
  int& bankGold() override { return spendable_; }
  int& stakeGold() override { return staked_; }

 private:
  int spendable_ = 0;
  int staked_ = 0;
};

}  // namespace game
