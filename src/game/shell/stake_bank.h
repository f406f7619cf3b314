#pragma once
// A bank that a stake panel stakes from, and the stake taken out of it: the
// player's gold (GoldKeeper) for the card stake game, the cup game's own
// bank (CupBank) for the cup table. The owner names where the two amounts
// live; the moves between them are these, their sums held to 0 … 2147483647.

namespace game {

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

}  // namespace game
