// The bounds of a ladder row that the server and the game share.
#include "ladder/protocol/ladder_bounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace ladder::protocol;

struct NameCase {
  // Becomes the last part of the test's name, so it may hold only letters, digits and underscores
  // and must differ from case to case.
  const char* name;
  // A std::string and not a char pointer, so that the "nul" case keeps all three of its bytes.
  std::string text;
  bool valid;
};

class LadderName : public testing::TestWithParam<NameCase> {};

TEST_P(LadderName, IsTakenOrRefused) { EXPECT_EQ(isLadderName(GetParam().text), GetParam().valid); }

// The limit counts characters, not bytes: sixteen Chinese characters are 48 bytes of UTF-8 and
// pass, while seventeen ASCII letters fail. The C1 cases mark both ends of U+0080 to U+009F, with
// U+00A0 just past it accepted. Literals such as "\x85" "b" are split because a hex escape would
// otherwise take the b as another digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, LadderName,
    testing::Values(NameCase{"ascii", "ann_1", true}, NameCase{"chinese", "张三", true}, NameCase{"inner_space", "a b", true},
                    NameCase{"spaces_around", " x ", true}, NameCase{"four_byte_character", "😀", true},
                    NameCase{"sixteen_characters", "张三李四王五赵六孙七周八吴九郑十", true},
                    NameCase{"seventeen_characters", std::string(17, 'a'), false}, NameCase{"empty", "", false},
                    NameCase{"spaces_alone", "   ", false}, NameCase{"newline", "a\nb", false},
                    NameCase{"delete_character", "a\x7f", false}, NameCase{"nul", std::string("a\0b", 3), false},
                    NameCase{"stray_continuation", "a\x80", false}, NameCase{"cut_short", "\xe5\xbc", false},
                    NameCase{"overlong_slash", "\xc0\xaf", false}, NameCase{"overlong_three_bytes", "\xe0\x80\xaf", false},
                    NameCase{"surrogate", "\xed\xa0\x80", false}, NameCase{"beyond_10ffff", "\xf4\x90\x80\x80", false},
                    NameCase{"invalid_lead", "\xff", false}, NameCase{"first_c1_control", "a\xc2\x80", false},
                    NameCase{"c1_next_line", "a\xc2\x85" "b", false}, NameCase{"c1_control_sequence", "\xc2\x9b" "2J", false},
                    NameCase{"last_c1_control", "\xc2\x9f", false}, NameCase{"no_break_space_past_the_c1_range", "a\xc2\xa0" "b", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LadderBounds, HeroIdsStatsAndTotals) {
  EXPECT_TRUE(isLadderHeroId(1));
  EXPECT_TRUE(isLadderHeroId(110));
  EXPECT_FALSE(isLadderHeroId(111));
  EXPECT_FALSE(isLadderHeroId(0));
  // Ids arrive as doubles, so a fraction inside the range must be refused too.
  EXPECT_FALSE(isLadderHeroId(2.5));
  EXPECT_TRUE(isLadderStat(1e7));
  EXPECT_TRUE(isLadderStat(-1e7));
  // Unlike ids and totals, a stat may have a fraction.
  EXPECT_TRUE(isLadderStat(1517.5));
  EXPECT_FALSE(isLadderStat(5e8));
  // Every ordered comparison with NaN is false, so a check that only asks whether a value lies
  // outside the range would let it through.
  EXPECT_FALSE(isLadderStat(NAN));
  EXPECT_FALSE(isLadderStat(INFINITY));
  EXPECT_TRUE(isLadderTotal(0));
  EXPECT_TRUE(isLadderTotal(2147483647));
  // One past the largest signed 32-bit integer, 2147483647, which the line before accepts.
  EXPECT_FALSE(isLadderTotal(2147483648.0));
  EXPECT_FALSE(isLadderTotal(-1));
  EXPECT_FALSE(isLadderTotal(1.5));
}

}  // namespace
