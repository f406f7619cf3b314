/*
 * Checks Value, which holds an absent value, null, a bool, number, string, array or record. The
 * tests cover copying, editing records, reading with the wrong kind, and equality. Reads are
 * forgiving: they give a fallback or an absent value where the kind does not match, whereas the
 * mutable calls change the kind of the value they are used on.
 */
#include "platform/value/value.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

// The field order ID, name, xl matters to the test that looks fields up by position.
Value hero(int id, const char* name) { return Value(Record{{"ID", id}, {"name", name}, {"xl", 1200.5}}); }

TEST(Value, CopiesAreIndependentAtEveryDepth) {
  Value roster = Array{hero(1, "甲"), hero(2, "乙")};
  Value copy = roster;
  // Changes a record nested inside the copied array, which a shallow copy would share with roster.
  copy.mutableArray()[0].set("xl", 0);
  copy.mutableArray().push_back(hero(3, "丙"));

  EXPECT_EQ(roster.size(), 2u);
  EXPECT_EQ(roster.at(0)["xl"].asNumber(), 1200.5);
  EXPECT_EQ(copy.at(0)["xl"].asNumber(), 0);
  EXPECT_EQ(copy.size(), 3u);
}

TEST(Value, SetReplacesInPlaceAppendsNewAndRemovesOnAbsent) {
  Value record = hero(7, "丁");
  record.set("name", "戊");
  record.set("fq", 30);
  record.set("ID", Value());

  ASSERT_EQ(record.size(), 3u);
  // Removing ID moves the rest up. Replacing name kept its place, so the order is now name, xl,
  // fq.
  EXPECT_EQ(record.asRecord()[0].first, "name");
  EXPECT_EQ(record["name"].asString(), "戊");
  EXPECT_EQ(record.asRecord()[2].first, "fq");
  EXPECT_TRUE(record["ID"].isAbsent());
}

TEST(Value, RecordBuiltWithAbsentOrRepeatedFieldsKeepsOnePresentFieldPerKey) {
  // The repeated key keeps the later value 2, and the absent b is left out, so one field remains
  // of three.
  Value record = Record{{"a", 1}, {"b", Value()}, {"a", 2}};
  ASSERT_EQ(record.size(), 1u);
  EXPECT_EQ(record["a"].asNumber(), 2);
  EXPECT_TRUE(record["b"].isAbsent());
}

TEST(Value, ReadsOfTheWrongKindGiveTheFallback) {
  Value text = "12";
  // Text is not parsed as a number: "12" gives the fallback -1, not 12.
  EXPECT_EQ(text.asNumber(-1), -1);
  EXPECT_FALSE(text.asBool());
  EXPECT_TRUE(Value(3).asString().empty());
  EXPECT_TRUE(Value(3)["x"].isAbsent());
  EXPECT_TRUE(Value(Array{1}).at(5).isAbsent());
  EXPECT_EQ(Value("ab").size(), 0u);
}

TEST(Value, MutableContainerReplacesAnotherKind) {
  Value v = 5;
  // The number 5 is thrown away and an empty array takes its place before the push. The set
  // further down replaces that array by a record in the same way.
  v.mutableArray().push_back(1);
  EXPECT_EQ(v, Value(Array{1}));
  v.set("k", true);
  EXPECT_EQ(v, Value(Record{{"k", true}}));
}

struct EqualityCase {
  const char* what;
  Value a, b;
  bool equal;
};

// Two rows depart from how doubles compare: NaN equals NaN, and 0.0 differs from -0.0. Key order
// in a record does not count, while order in an array does.
TEST(Value, EqualityIsStructural) {
  const double nan = std::nan("");
  const EqualityCase cases[] = {
      {"absent and absent", Value(), Value(), true},
      {"absent and null", Value(), Value::null(), false},
      {"NaN and NaN", nan, nan, true},
      {"NaN and a number", nan, 0.0, false},
      {"zero and minus zero", 0.0, -0.0, false},
      {"number and its text", 1, "1", false},
      {"int and double", 3, 3.0, true},
      {"records in another key order", Record{{"a", 1}, {"b", 2}}, Record{{"b", 2}, {"a", 1}}, true},
      {"record with a field more", Record{{"a", 1}}, Record{{"a", 1}, {"b", 2}}, false},
      {"arrays in another order", Array{1, 2}, Array{2, 1}, false},
      {"arrays with absent entries", Array{Value(), 1}, Array{Value(), 1}, true},
      {"absent entry and null entry", Array{Value()}, Array{Value::null()}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal) << c.what;
    // Compared the other way round as well, because a check that walks only the left record's
    // fields would miss an extra field on the right.
    EXPECT_EQ(c.b == c.a, c.equal) << c.what;
  }
}

}  // namespace
}  // namespace platform
