/*
 * Checks that gold arithmetic stops at the ends of the int range instead of wrapping, and that a
 * move is limited by the room at its target.
 */
#include "game/shell/gold_sums.h"

#include <gtest/gtest.h>

#include <climits>

namespace gold = game::gold;

TEST(GoldSums, SumsAndProductsHoldToThe32BitRange) {
  EXPECT_EQ(gold::add(INT_MAX, 1), INT_MAX);
  EXPECT_EQ(gold::add(INT_MIN, -1), INT_MIN);
  EXPECT_EQ(gold::add(2000000000, -2000000000), 0);
  EXPECT_EQ(gold::times(50000, 362880), INT_MAX);
  EXPECT_EQ(gold::times(-50000, 362880), INT_MIN);
  EXPECT_EQ(gold::times(300, 1.5), 450);
  EXPECT_EQ(gold::times(7, 0.5), 3) << "a fraction is dropped";
}

TEST(GoldSums, AMoveNeverLosesWhatDoesNotFit) {
  int from = 1000, to = INT_MAX - 300;
  // Only 300 fit below INT_MAX, so 700 of the 1000 stay in from.
  EXPECT_EQ(gold::move(from, to, 1000), 300);
  EXPECT_EQ(from, 700);
  EXPECT_EQ(to, INT_MAX);
  EXPECT_EQ(gold::move(from, to, -5), 0) << "a negative amount moves nothing";
  EXPECT_EQ(from, 700);
}
