/*
 * Checks velk::Num, a number that can also be absent, through arithmetic, comparison, in-place
 * changes and conversion to integers and text. Most tests walk a table of inputs and expected
 * results. Because == is false for absent and NaN, expected Num values are compared with same(),
 * and the sign of zero is checked separately through signbit. The last test carries one ShownText
 * through a run of values, so there the order of the steps matters.
 */
#include "game/velk/num.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace velk {
namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

TEST(Num, ArithmeticWithAbsentGivesNaN) {
  Num absent;
  // Absence does not spread through arithmetic: an absent operand on either side, or under unary
  // minus, gives a present NaN.
  for (Num result : {absent + Num(5), Num(5) + absent, absent - Num(1), absent * Num(2), -absent}) {
    EXPECT_TRUE(result.present());
    EXPECT_TRUE(result.isNaN());
  }
  Num fq;
  fq += 10;  // a spell-power bonus on a hero without spell power
  EXPECT_TRUE(fq.isNaN());
  EXPECT_EQ(fq.toString(), "NaN");
}

TEST(Num, AbsentIsNotZero) {
  EXPECT_TRUE(Num().isAbsent());
  EXPECT_FALSE(Num(0).isAbsent());
  EXPECT_FALSE(Num().same(Num(0)));
  // The raw value of an absent Num is NaN, so code reading value() cannot tell the two apart and
  // has to ask isAbsent() first.
  EXPECT_TRUE(std::isnan(Num().value()));
}

TEST(Num, EveryComparisonWithAbsentOrNaNIsFalse) {
  for (Num odd : {Num(), Num(kNaN)}) {
    // The odd value also meets its own kind here. Since <= and >= are false too, !(a < b) does not
    // imply a >= b.
    for (Num other : {Num(), Num(kNaN), Num(0), Num(-3)}) {
      EXPECT_FALSE(odd == other);
      EXPECT_FALSE(other == odd);
      EXPECT_FALSE(odd < other);
      EXPECT_FALSE(odd <= other);
      EXPECT_FALSE(odd > other);
      EXPECT_FALSE(odd >= other);
      EXPECT_FALSE(other < odd);
      EXPECT_FALSE(other >= odd);
    }
  }
  EXPECT_TRUE(Num(0) == Num(0));
  EXPECT_TRUE(Num(-1) < Num(0));
  EXPECT_TRUE(Num(2) >= Num(2));
}

TEST(Num, SameTellsAbsentNaNAndValuesApart) {
  EXPECT_TRUE(Num().same(Num()));
  // Unlike ==, same() holds between two NaNs and between two absent values. It allows no
  // tolerance: 0.75 and 0.7500001 differ.
  EXPECT_TRUE(Num(kNaN).same(Num(kNaN)));
  EXPECT_FALSE(Num(kNaN).same(Num()));
  EXPECT_FALSE(Num(kNaN).same(Num(0)));
  EXPECT_TRUE(Num(0.75).same(Num(0.75)));
  EXPECT_FALSE(Num(0.75).same(Num(0.7500001)));
}

TEST(Num, IsFiniteOnlyForPresentOrdinaryNumbers) {
  EXPECT_TRUE(Num(3).isFinite());
  EXPECT_FALSE(Num().isFinite());
  EXPECT_FALSE(Num(kNaN).isFinite());
  EXPECT_FALSE(Num(kInf).isFinite());
}

// The in-place changes of a battle's counts and lives, value by value.
struct InPlaceCase {
  Num in;
  // One is taken only from values above 0, so 0.5 goes to -0.5 while 0 and -2 stay. Absent stays
  // absent instead of becoming NaN.
  Num countedDown;      // countDown()
  // NaN and absent fail the test "at or below 0" and are kept; -0.0 passes it and becomes plain 0.
  Num zeroedAtOrBelow;  // zeroIfAtOrBelow0()
  // The opposite outcome for NaN and absent: they fail "at or above 0" and become 0, while -0.0
  // passes and keeps its sign.
  Num zeroedBelow;      // zeroUnlessAtOrAbove0()
};

TEST(Num, InPlaceChangesKeepAbsentAndNotANumberApart) {
  const InPlaceCase cases[] = {
      {Num(3), Num(2), Num(3), Num(3)},
      {Num(1), Num(0), Num(1), Num(1)},
      {Num(0.5), Num(-0.5), Num(0.5), Num(0.5)},
      {Num(0), Num(0), Num(0), Num(0)},
      {Num(-0.0), Num(-0.0), Num(0), Num(-0.0)},
      {Num(-2), Num(-2), Num(0), Num(0)},
      {Num(kInf), Num(kInf), Num(kInf), Num(kInf)},
      {Num(-kInf), Num(-kInf), Num(0), Num(0)},
      {Num(kNaN), Num(kNaN), Num(kNaN), Num(0)},
      {Num(), Num(), Num(), Num(0)},
  };
  for (const InPlaceCase& c : cases) {
    const std::string in = c.in.toString();
    Num counted = c.in;
    counted.countDown();
    EXPECT_TRUE(counted.same(c.countedDown)) << in << " counted down to " << counted.toString();
    Num zeroed = c.in;
    zeroed.zeroIfAtOrBelow0();
    EXPECT_TRUE(zeroed.same(c.zeroedAtOrBelow)) << in << " gave " << zeroed.toString();
    // 0 and -0.0 compare equal as doubles, so the sign bit needs its own check.
    EXPECT_EQ(std::signbit(zeroed.value()), std::signbit(c.zeroedAtOrBelow.value())) << in;
    Num raised = c.in;
    raised.zeroUnlessAtOrAbove0();
    EXPECT_TRUE(raised.same(c.zeroedBelow)) << in << " gave " << raised.toString();
    EXPECT_EQ(std::signbit(raised.value()), std::signbit(c.zeroedBelow.value())) << in;
  }
}

struct IntCase {
  Num in;
  std::int32_t out;
};

TEST(Num, ToIntTruncatesTowardZeroAndWrapsTo32Bits) {
  // The fraction is dropped, then the rest is reduced modulo 2^32 and read as signed: 4294967301
  // is 2^32 + 5 and gives 5, and 2^31 gives the lowest int32. Absent, NaN and the infinities give
  // 0.
  const IntCase cases[] = {
      {Num(337.5), 337},
      {Num(-337.5), -337},
      {Num(-0.9), 0},
      {Num(2147483647), 2147483647},
      {Num(2147483648.0), -2147483647 - 1},
      {Num(-2147483649.0), 2147483647},
      {Num(4294967301.0), 5},
      {Num(-4294967296.0), 0},
      {Num(1e20), 1661992960},
      {Num(kNaN), 0},
      {Num(kInf), 0},
      {Num(-kInf), 0},
      {Num(), 0},
  };
  for (const IntCase& c : cases) EXPECT_EQ(c.in.toInt(), c.out) << c.in.toString();
}

struct TextCase {
  Num in;
  const char* out;
};

TEST(Num, ToStringShowsTheShortestDecimalAsAScriptRuntimeDoes) {
  // The digits are the fewest that read back as the same double, hence the long text for 0.1 +
  // 0.2. Exponent form starts at 1e21 and, for small values, below 0.000001.
  const TextCase cases[] = {
      {Num(), "undefined"},
      {Num(kNaN), "NaN"},
      {Num(kInf), "Infinity"},
      {Num(-kInf), "-Infinity"},
      {Num(0), "0"},
      {Num(-0.0), "0"},
      {Num(1800), "1800"},
      {Num(-1.5), "-1.5"},
      {Num(166.5), "166.5"},
      {Num(0.1), "0.1"},
      {Num(0.1 + 0.2), "0.30000000000000004"},
      {Num(1.0 / 3.0), "0.3333333333333333"},
      {Num(1e20), "100000000000000000000"},
      {Num(123456789012345680000.0), "123456789012345680000"},
      {Num(1e21), "1e+21"},
      {Num(2.5e25), "2.5e+25"},
      {Num(0.000001), "0.000001"},
      {Num(0.000123), "0.000123"},
      {Num(1e-7), "1e-7"},
      {Num(-1.5e-7), "-1.5e-7"},
      {Num(5e-324), "5e-324"},
      {Num(1.7976931348623157e308), "1.7976931348623157e+308"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(c.in.toString(), c.out);
  EXPECT_EQ(formatNumber(42), "42");
}

// What a player reads: one decimal at most, and a dash wherever the value
// written out would be a programming word.
TEST(Num, ShownTextRoundsAndShowsADashForAValueWithoutANumber) {
  // 1517.46 rounds to 1517.5, and -0.04 rounds to zero and must not leave a minus sign behind.
  const TextCase cases[] = {
      {Num(), "—"},          {Num(kNaN), "—"},        {Num(kInf), "—"},  {Num(-kInf), "—"},
      {Num(1517.5000000000002), "1517.5"}, {Num(1517.46), "1517.5"}, {Num(-0.04), "0"},
      {Num(2400), "2400"},   {Num(1e21), "1e+21"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(c.in.toShownText(), c.out) << c.in.toString();
  EXPECT_EQ(Num().toString(), "undefined") << "writing a value out keeps its script form";
}

// A card shows its life every frame through one ShownText: whatever the
// values before, each answer is the value's own shown text.
TEST(Num, ShownTextFollowsEveryChangeOfTheValue) {
  // Neighbours repeat, or differ while showing the same text, such as absent and NaN or 0 and
  // -0.04, so text wrongly kept from an earlier value would be noticed.
  const Num sequence[] = {Num(1517.5), Num(1517.5), Num(1517.46), Num(2400), Num(), Num(), Num(kNaN),
                          Num(0),      Num(-0.0),   Num(-0.04),   Num(0),    Num(kInf), Num(-kInf), Num(1517.5)};
  ShownText shown;
  for (Num n : sequence) EXPECT_EQ(shown.of(n), n.toShownText()) << n.toString();
  // Relies on the sequence ending with 1517.5. update() answers whether the value changed, not
  // whether the text did.
  EXPECT_FALSE(shown.update(Num(1517.5))) << "the value formatted last";
  EXPECT_TRUE(shown.update(Num(1517.46))) << "another value, though it shows the same";
}

}  // namespace
}  // namespace velk
