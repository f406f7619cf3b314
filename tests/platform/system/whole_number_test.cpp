/*
 * Feeds doubles at and beyond the edges of int into three conversions and compares the results
 * with a table. One table row drives one run of the parameterised test, which puts the same input
 * through truncatedIn, wholeIn and truncatedClamped. The first two answer with an empty optional
 * when they refuse; the third has to give an int, so it takes bounds and a fallback.
 */
#include "platform/system/whole_number.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <optional>

namespace {

using platform::truncatedClamped;
using platform::truncatedIn;
using platform::wholeIn;

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

struct ConversionCase {
  const char* name;
  double in;
  std::optional<int> truncated;  // truncatedIn(in, INT_MIN, INT_MAX)
  std::optional<int> whole;      // wholeIn(in, INT_MIN, INT_MAX)
  int clamped;                   // truncatedClamped(in, -100, 100, 7)
};

class Conversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(Conversion, RefusesOrHoldsWhatAnIntCannotTake) {
  const ConversionCase& c = GetParam();
  EXPECT_EQ(truncatedIn(c.in, INT_MIN, INT_MAX), c.truncated);
  EXPECT_EQ(wholeIn(c.in, INT_MIN, INT_MAX), c.whole);
  // A value beyond the bounds is held at the nearer one, so 1e300 gives 100 and minus infinity
  // gives -100. NaN has no nearer bound and gives the fallback 7.
  EXPECT_EQ(truncatedClamped(c.in, -100, 100, 7), c.clamped);
}

// The range applies after truncation: 2147483647.5 is above INT_MAX, yet truncatedIn accepts it as
// 2147483647, while wholeIn refuses it for its fraction.
INSTANTIATE_TEST_SUITE_P(
    Doubles, Conversion,
    ::testing::Values(ConversionCase{"zero", 0, 0, 0, 0}, ConversionCase{"negative_zero", -0.0, 0, 0, 0},
                      ConversionCase{"fraction", 2.5, 2, std::nullopt, 2},
                      ConversionCase{"negative_fraction", -2.5, -2, std::nullopt, -2},
                      ConversionCase{"int_max", 2147483647.0, INT_MAX, INT_MAX, 100},
                      ConversionCase{"int_max_and_a_half", 2147483647.5, INT_MAX, std::nullopt, 100},
                      ConversionCase{"just_past_int_max", 2147483648.0, std::nullopt, std::nullopt, 100},
                      ConversionCase{"int_min", -2147483648.0, INT_MIN, INT_MIN, -100},
                      ConversionCase{"just_past_int_min", -2147483649.0, std::nullopt, std::nullopt, -100},
                      ConversionCase{"huge", 1e300, std::nullopt, std::nullopt, 100},
                      ConversionCase{"infinity", kInf, std::nullopt, std::nullopt, 100},
                      ConversionCase{"minus_infinity", -kInf, std::nullopt, std::nullopt, -100},
                      ConversionCase{"nan", kNaN, std::nullopt, std::nullopt, 7}),
    [](const auto& info) { return std::string(info.param.name); });

// 111.9 truncates to 111, which is still inside, while 0.9 truncates to 0 and falls below the
// lower bound 1.
TEST(Conversion, RangesAreInclusive) {
  EXPECT_EQ(truncatedIn(111.9, 1, 111), 111);
  EXPECT_EQ(truncatedIn(0.9, 1, 111), std::nullopt);
  EXPECT_EQ(wholeIn(1, 1, 111), 1);
  EXPECT_EQ(wholeIn(112, 1, 111), std::nullopt);
}

}  // namespace
