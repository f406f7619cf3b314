#pragma once
// The player's gold, kept in one place for the whole run. Three amounts make
// it up:
// - the spendable gold (the bank of the card stake game, the money read-outs);
// - the stake that the card stake game holds out of it;
// - the charge of an exchange that waits for its pick.
// Every screen reads the gold here and changes it through the operations
// below, whose sums are held to 0 … 2147483647 (a sum past the top holds at
// the top). The store gets one value, `stored()`: what a restart must give
// back. That is the spendable gold, the stake out and the waiting charge,
// since a run that ends before the pick keeps its old team and so gets the
// charge back; the pick keeps the charge (keepCharge), and the same batch
// stores the new team with the gold without it.
#include <cstdint>

#include "game/shell/gold_sums.h"
#include "platform/value/value.h"

namespace game {

// A bank that a stake panel stakes from, and the stake taken out of it. The
// owner names where the two amounts live; the moves between them are these.
class StakeBank {
 public:
  virtual ~StakeBank() = default;
  virtual int bank() const = 0;
  virtual int staked() const = 0;
  // Moves `amount` onto the stake; false, with nothing moved, when the bank
  // holds less. Only what the stake can hold moves; the rest stays.
  bool stakeFromBank(int amount);
  // The whole bank onto the stake (as much as the stake can hold).
  void stakeAll();
  // The stake back into the bank (as much as the bank can hold; what does
  // not fit stays staked).
  void cashOut();
  // A won stake: the stake times `factor`, held to 0 … the top.
  void multiplyStake(double factor);
  // A lost stake: gone.
  void loseStake() { stakeGold() = 0; }

 protected:
  virtual int& bankGold() = 0;
  virtual int& stakeGold() = 0;
};

class GoldKeeper : public StakeBank {
 public:
  static constexpr int kMax = static_cast<int>(gold::kMax);

  // `gold` spendable and `stake` staked, each held to 0 … the top.
  explicit GoldKeeper(int gold = 0, int stake = 0);

  int spendable() const { return spendable_; }
  int staked() const override { return staked_; }
  // True while a stake is out or an exchange charge waits: the store then
  // holds more than the spendable gold.
  bool holdsOut() const { return staked_ > 0 || charge_ > 0; }
  // Everything the player has: spendable, staked and charged, held at the top.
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

  // An exchange confirmed: `amount` leaves the spendable gold and waits as
  // the charge; false, with nothing charged, when the gold is short.
  bool charge(int amount);
  // The exchange's pick: the charge is spent for good.
  void keepCharge();

  // The card stake game stakes from the spendable gold.
  int bank() const override { return spendable_; }

 protected:
  int& bankGold() override { return spendable_; }
  int& stakeGold() override { return staked_; }

 private:
  int spendable_ = 0;
  int staked_ = 0;
  int charge_ = 0;
};

}  // namespace game
