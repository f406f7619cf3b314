/*
 * Checks the JSON writer and reader for Value against each other and against fixed texts. Plain
 * JSON has no form for absent values, NaN or the infinities, so these travel as small tagged
 * objects that the reader turns back. Reading answers with an optional that is empty for malformed
 * or too deeply nested text, while numbers out of range are still read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/value/value.h"

namespace platform {
namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Both ways of giving a field an absent value are used, in the constructor and through set.
// Neither leaves a field behind, so the record holds just ID, name, xl and hj.
Value heroWithGaps() {
  Value hero = Record{{"ID", 3}, {"name", "风行者"}, {"xl", 1450}, {"hj", 0.3}, {"jnmb1", Value()}};
  hero.set("fq", Value());  // no spell power
  return hero;
}

TEST(Json, RoundTripKeepsEveryValueExactly) {
  const Value cases[] = {
      Value(),
      Value::null(),
      true,
      false,
      0,
      -0.0,
      0.1,
      1.0 / 3.0,
      -2.5,
      -7,
      4e-320,  // subnormal
      std::numeric_limits<double>::max(),
      9007199254740993.0,
      1e21,
      123456789012345680000.0,
      kNaN,
      kInf,
      -kInf,
      "",
      "剑圣之怒：造成 120% 伤害",
      "quote \" backslash \\ slash / tab \t newline \n bell \x07 end",
      Array{},
      Record{},
      Array{Value(), 1, Value(), Value()},
      Array{heroWithGaps(), Value(), Array{kNaN, -kInf, Array{Value()}}},
      Record{{"heroarr", Array{heroWithGaps(), heroWithGaps()}}, {"empty", Record{}}, {"n", Value::null()}},
  };
  for (const Value& v : cases) {
    const std::string text = encodeJson(v);
    const auto back = decodeJson(text);
    ASSERT_TRUE(back.has_value()) << text;
    // This relies on Value's own equality, which takes NaN as equal to NaN and tells -0.0 from 0.
    // With plain double comparison the NaN cases would fail and a lost sign would pass.
    EXPECT_EQ(*back, v) << text;
    EXPECT_EQ(encodeJson(*back), text);
  }
}

TEST(Json, WritesCompactTextWithTags) {
  // An absent entry in an array is written as a tag, since leaving it out would shift the entries
  // after it. An absent field in a record is simply not written.
  const std::pair<Value, const char*> cases[] = {
      {Value(), R"({"$undefined":true})"},
      {Value::null(), "null"},
      {3, "3"},
      {-0.0, "-0.0"},  // the serializer's form of a signed zero; "-0" reads back the same
      {0.1, "0.1"},
      {1.0 / 3.0, "0.3333333333333333"},
      {-1.5e-7, "-1.5e-07"},
      {9007199254740992.0, "9007199254740992"},
      {1e19, "10000000000000000000"},
      {1e20, "1e+20"},  // whole numbers beyond 2^64 in the shortest form
      {1e21, "1e+21"},
      {kNaN, R"({"$num":"NaN"})"},
      {kInf, R"({"$num":"Infinity"})"},
      {-kInf, R"({"$num":"-Infinity"})"},
      {"a\"b\\c\n\x01", R"("a\"b\\c\n\u0001")"},
      {"中文", "\"中文\""},
      {heroWithGaps(), R"({"ID":3,"name":"风行者","xl":1450,"hj":0.3})"},
      {Array{1, Value(), Array{}, Record{}}, R"([1,{"$undefined":true},[],{}])"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(encodeJson(value), text);
}

TEST(Json, ReadsPlainJson) {
  const std::pair<const char*, Value> cases[] = {
      {" [1 , 2.5E3,\t\"\\u4e2d\\ud83d\\ude00\\/\"]\n", Array{1, 2500, "中😀/"}},
      {"18446744073709551616", 18446744073709551616.0},
      {"-9223372036854775809", -9223372036854775809.0},
      {"12345678901234567890", 12345678901234567890.0},
      {"-0", -0.0},
      {"1e400", kInf},
      {"-1e400", -kInf},
      {"1e-400", 0.0},
      {"-1e-400", -0.0},
      {"1e99999999999999999999999", kInf},
      {R"({"a":1,"a":2})", Record{{"a", 2}}},
      {R"({"a":{"$undefined":true},"b":1})", Record{{"b", 1}}},
      // Objects that only look like tags stay records.
      {R"({"$num":"nan"})", Record{{"$num", "nan"}}},
      {R"({"$undefined":false})", Record{{"$undefined", false}}},
      {R"({"$num":"NaN","x":1})", Record{{"$num", "NaN"}, {"x", 1}}},
  };
  for (const auto& [text, value] : cases) {
    const auto read = decodeJson(text);
    ASSERT_TRUE(read.has_value()) << text;
    EXPECT_EQ(*read, value) << text;
  }
}

TEST(Json, NumbersBeyondRangeWithoutExponentSaturate) {
  // These go past the range by sheer length: 401 digits before the point, or 400 zeros after it,
  // without an exponent to show the size in advance.
  EXPECT_EQ(decodeJson("1" + std::string(400, '0')), Value(kInf));
  EXPECT_EQ(decodeJson("0." + std::string(400, '0') + "1"), Value(0.0));
}

TEST(Json, MalformedTextGivesNothing) {
  // Besides broken structure, the list has forms that lenient readers accept, such as 01, .5, a
  // trailing comma or a raw tab in a string. It also has halves of a surrogate pair, alone or
  // before an ordinary character.
  const char* cases[] = {
      "", " ", "{", "}", "[1,]", "[1 2]", "[,1]", R"({"a"})", R"({"a":})", R"({"a":1,})", "{1:2}",
      "01", "1.", ".5", "+1", "-", "1e", "1e+", "tru", "nul", "True", "NaN", "Infinity", "undefined",
      "\"abc", R"("\x")", R"("\u12")", R"("\u12g4")", R"("\ud800")", R"("\udc00")", R"("\ud800\u0041")",
      "\"tab\there\"", "[1]x", "1 2", "'a'",
  };
  for (const char* text : cases) EXPECT_FALSE(decodeJson(text).has_value()) << text;
}

TEST(Json, DeepNestingIsRefusedWithoutCrashing) {
  EXPECT_FALSE(decodeJson(std::string(100000, '[')).has_value());
  // Correctly closed, so it is the depth alone that is refused. The accepted case below shows that
  // the limit lies somewhere from 100 up to below 5000.
  EXPECT_FALSE(decodeJson(std::string(5000, '[') + std::string(5000, ']')).has_value());
  EXPECT_TRUE(decodeJson(std::string(100, '[') + std::string(100, ']')).has_value());
}

}  // namespace
}  // namespace platform
