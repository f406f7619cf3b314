/*
 * Pins the random source to exact values for fixed seeds, then checks the range of draws, the
 * shuffle and the shared process-wide source. The seeds are fixed throughout, so a run gives the
 * same result each time, the statistical check included.
 */
#include "platform/system/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <vector>

namespace platform {
namespace {

TEST(Random, Splitmix64MatchesItsPublishedSequence) {
  // splitmix64 advances this state through a reference, so equal calls give successive values.
  std::uint64_t x = 0;
  EXPECT_EQ(splitmix64(x), 0xe220a8397b1dcdafULL);
  EXPECT_EQ(splitmix64(x), 0x6e789e6aa1b965f4ULL);
  EXPECT_EQ(splitmix64(x), 0x06c45d188009454fULL);
}

// Pinned draws: a change here changes every seeded game and script.
TEST(Random, FixedSeedGivesPinnedDraws) {
  Random r(42);
  EXPECT_EQ(r.next(), 0x15780b2e0c2ec716ULL);
  EXPECT_EQ(r.next(), 0x6104d9866d113a7eULL);
  EXPECT_EQ(r.next(), 0xae17533239e499a1ULL);

  r.seed(42);
  // The same draws as above, scaled to [0, 1): 0x15780b2e0c2ec716 divided by 2^64 is about 0.0839.
  EXPECT_EQ(r.uniform(), 0.08386297105988216);
  EXPECT_EQ(r.uniform(), 0.3789802506626686);
  EXPECT_EQ(r.uniform(), 0.6800434110281394);

  r.seed(7);
  std::vector<int> draws;
  for (int i = 0; i < 8; ++i) draws.push_back(r.intBelow(100));
  EXPECT_EQ(draws, (std::vector<int>{70, 27, 83, 98, 99, 87, 6, 10}));
}

TEST(Random, DrawsStayInRange) {
  Random r(1);
  for (int i = 0; i < 10000; ++i) {
    const double u = r.uniform();
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
    const int k = r.intBelow(111);
    ASSERT_GE(k, 0);
    ASSERT_LT(k, 111);
  }
  // A bound of zero or less gives 0, so callers with an empty range must not use the result as an
  // index.
  EXPECT_EQ(r.intBelow(0), 0);
  EXPECT_EQ(r.intBelow(-5), 0);
  EXPECT_EQ(r.intBelow(1), 0);
}

TEST(Random, ShuffleIsAPermutationAndReachesEveryOrder) {
  Random r(99);
  std::vector<int> base(111);
  std::iota(base.begin(), base.end(), 1);
  std::vector<int> shuffled = base;
  r.shuffle(shuffled);
  EXPECT_NE(shuffled, base);
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, base);

  // All six orders of three cards turn up, none of them starved.
  std::map<std::vector<int>, int> seen;
  for (int i = 0; i < 6000; ++i) {
    std::vector<int> three{1, 2, 3};
    r.shuffle(three);
    ++seen[three];
  }
  ASSERT_EQ(seen.size(), 6u);
  // An even spread would be 6000 / 6 = 1000 each; 800 leaves room for chance.
  for (const auto& [order, count] : seen) EXPECT_GT(count, 800);
}

TEST(Random, ProcessWideSourceIsReseedable) {
  seedRandom(42);
  const double first = random().uniform();
  seedRandom(42);
  EXPECT_EQ(random().uniform(), first);
  EXPECT_EQ(first, Random(42).uniform());
}

}  // namespace
}  // namespace platform
