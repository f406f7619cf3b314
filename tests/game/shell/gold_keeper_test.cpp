/*
 * Pins how gold splits into a spendable part and a stake held out, with the stored value counting
 * both, and how changes stop at 0 and INT_MAX.
 */
#include "game/shell/gold_keeper.h"

#include <gtest/gtest.h>

#include <climits>

using game::GoldKeeper;

TEST(GoldKeeper, TheStoredGoldCountsTheStakeOut) {
  GoldKeeper gold(5000);
  ASSERT_TRUE(gold.spend(2000));
  ASSERT_TRUE(gold.stakeFromBank(500));
  // 5000 less 2000 spent is 3000; staking 500 only moves it, leaving 2500 spendable.
  EXPECT_EQ(gold.spendable(), 2500);
  EXPECT_TRUE(gold.holdsOut());
  EXPECT_EQ(gold.stored(), platform::Value(3000)) << "a run ending here gets the stake back as gold";
  gold.cashOut();
  EXPECT_FALSE(gold.holdsOut());
  EXPECT_EQ(gold.spendable(), 3000);
}

TEST(GoldKeeper, AShortPurseRefusesAndChangesNothing) {
  GoldKeeper gold(1999);
  EXPECT_FALSE(gold.spend(2000));
  EXPECT_FALSE(gold.stakeFromBank(2000));
  EXPECT_EQ(gold.lose(5000), 1999) << "a loss takes what there is";
  EXPECT_EQ(gold.spendable(), 0);
  EXPECT_EQ(gold.stored(), platform::Value(0));
}

TEST(GoldKeeper, SumsHoldAtTheTopAndNothingStaysBelowZero) {
  GoldKeeper gold(INT_MAX - 47);
  gold.earn(200);
  EXPECT_EQ(gold.spendable(), INT_MAX);
  gold.earn(-100);
  EXPECT_EQ(gold.spendable(), INT_MAX) << "a negative gain is no loss";
  GoldKeeper staked(0, 50000);
  // 50000 times 3628800 is 181440000000, past the int range, so the stake stops at INT_MAX.
  staked.multiplyStake(3628800);
  EXPECT_EQ(staked.staked(), INT_MAX);
  EXPECT_EQ(GoldKeeper(-5).spendable(), 0);
}

TEST(GoldKeeper, AResetSetsTheWholeGoldWithWhatIsHeldOutPartOfIt) {
  GoldKeeper gold(1000, 400);
  gold.reset(1500);
  EXPECT_EQ(gold.spendable(), 1100);
  EXPECT_EQ(gold.stored(), platform::Value(1500));
  // 100 less the 400 held out would be -300, so the spendable part stops at 0 and the stake stays
  // whole.
  gold.reset(100);
  EXPECT_EQ(gold.spendable(), 0) << "never below 0";
  EXPECT_EQ(gold.staked(), 400);
}
