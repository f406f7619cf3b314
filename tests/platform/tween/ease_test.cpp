/*
 * Checks the easing curves, which map progress from 0 to 1 onto the share of the change done. One
 * test holds the listed curves to exact end values, and the others compare points in between with
 * values worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/tween/ease.h"

using namespace platform;

namespace {

struct NamedEase {
  const char* name;
  Ease ease;
};

const std::vector<NamedEase> kEases = {
    {"linear", ease::linear},       {"elasticOut", ease::elasticOut}, {"elasticInOut", ease::elasticInOut},
    {"circIn", ease::circIn},       {"cubicInOut", ease::cubicInOut},
};

}  // namespace

// Exact equality matters because a curve ending at 0.9999 would leave a tween short of its target.
// Input outside 0 to 1 is held at the nearer end, and NaN counts as the start.
TEST(Ease, EveryEaseStartsAtExactlyZeroAndEndsAtExactlyOne) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const auto& [name, curve] : kEases) {
    EXPECT_EQ(curve(0), 0.0) << name;
    EXPECT_EQ(curve(-0.5), 0.0) << name;
    EXPECT_EQ(curve(nan), 0.0) << name;
    EXPECT_EQ(curve(1), 1.0) << name;
    EXPECT_EQ(curve(1.5), 1.0) << name;
  }
}

TEST(Ease, ElasticOutOvershootsComesBackUnderAndSettles) {
  // The swing about 1 shrinks as 2^(-10u): at u = 0.15 it is 2^-1.5 = 0.354 above, and at 0.3 it
  // is 2^-3 = 0.125 below.
  EXPECT_NEAR(ease::elasticOut(0.15), 1 + 1 / std::sqrt(8.0), 1e-12);  // ≈ 1.354
  EXPECT_NEAR(ease::elasticOut(0.3), 0.875, 1e-12);
  EXPECT_NEAR(ease::elasticOut(0.5), 1.015625, 1e-12);
  EXPECT_NEAR(ease::elasticOut(0.075), 1.0, 1e-12);  // first crossing of the end value
}

TEST(Ease, StandardCurvesAtKnownPoints) {
  struct Case {
    Ease ease;
    double u, p;
  };
  // For example, cubicInOut at 0.25 is 4 · 0.25³ = 0.0625, and circIn at 0.6 is 1 - √(1 - 0.36) =
  // 0.2.
  for (Case c : {Case{ease::cubicInOut, 0.25, 0.0625}, Case{ease::cubicInOut, 0.5, 0.5},
                 Case{ease::cubicInOut, 0.75, 0.9375}, Case{ease::circIn, 0.6, 0.2},
                 Case{ease::elasticInOut, 0.5, 0.5}, Case{ease::linear, 0.3, 0.3}})
    EXPECT_NEAR(c.ease(c.u), c.p, 1e-12) << c.u;
  // elasticInOut is point-symmetric about the middle
  for (double u : {0.1, 0.3, 0.45}) EXPECT_NEAR(ease::elasticInOut(u) + ease::elasticInOut(1 - u), 1.0, 1e-12);
}
