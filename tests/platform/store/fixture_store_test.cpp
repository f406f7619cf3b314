// Stores written by an earlier build (tests/fixtures/stores) read back to
// exactly the values that build stored: every number form, text and gap.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/store/store.h"
#include "platform/store/temp_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The fixture is copied first: opening a store may add its tables.
fs::path copyOfFixture(const testing::TempDir& dir, const char* name) {
  const fs::path source = fs::path(CARDLEAGUE_SOURCE_DIR) / "tests/fixtures/stores" / name / "vaqtrnHD.sqlite";
  fs::copy_file(source, dir.path() / "vaqtrnHD.sqlite");
  return dir.path();
}

// The values the earlier build was given, as it was given them.
std::vector<std::pair<std::string, Value>> edgeValues() {
  Value hero = Record{{"ID", 33}, {"name", "时光术士"}, {"gmjg", 4500}, {"xl", 1517.5000000000002}, {"xlsx", 2200},
                      {"wlsh", 70}, {"fq", kNaN}, {"hj", 75.5}, {"wd", 0}, {"wshj", 0}, {"sjcs", 3},
                      {"yxsm", "英雄定位：\"引号\" \\ 斜杠 / 换行\n制表\t"}, {"jnbs1", 1.1}, {"jnxx1", 0.75}};
  return {
      {"heroarr", Array{hero, hero}},
      {"kparr", Array{33, 36, 38, 45, 52, 1, 111}},
      {"zdjf", Array{0, 3, 0.5, -0.0, 1.0 / 3.0, 9, 6, 12}},
      {"jqian", 123456},
      {"lslc", 7},
      {"lsjb", 4},
      {"jf8", 12},
      {"webgame", "Player_one 玩家"},
      {"tyzdj", 40},
      {"edge_numbers", Array{0, -0.0, 0.1, -2.5, -7, 4e-320, std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::lowest(), 9007199254740993.0, 1e20, 1e21,
                             123456789012345680000.0, 1.5e-7, 1e-5, 0.0001, 2147483647, -2147483648.0,
                             4294967296.0, 18446744073709551616.0, kNaN, kInf, -kInf}},
      {"edge_texts", Array{"", "中文😀", "a\"b\\c\n\x01\x1f\x7f", "/\b\f\r\t", std::string("nul\0byte", 8)}},
      {"edge_nesting", Record{{"empty_array", Array{}}, {"empty_record", Record{}}, {"null", Value::null()},
                              {"bools", Array{true, false}},
                              {"gaps", Array{Value(), 1, Value(), Array{Value()}, Record{{"$num", "nan"}}}},
                              {"deep", Array{Array{Array{Array{Array{Record{{"x", Array{kNaN, -kInf}}}}}}}}}}},
  };
}

TEST(FixtureStore, EveryEdgeValueReadsBackExactly) {
  testing::TempDir dir;
  Store store("vaqtrnHD", copyOfFixture(dir, "edge_values"));
  std::vector<std::string> keys;
  for (const auto& [key, value] : edgeValues()) {
    const StoredValue read = store.read(key);
    EXPECT_FALSE(read.damaged()) << key << ": " << read.why;
    EXPECT_EQ(read.value, value) << key << " reads " << encodeJson(read.value);
    keys.push_back(key);
  }
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(store.keys(), keys);
}

// Written again by this build and read back, each value is still the same.
TEST(FixtureStore, EdgeValuesSurviveAWriteByThisBuild) {
  testing::TempDir dir;
  {
    Store store("vaqtrnHD", copyOfFixture(dir, "edge_values"));
    auto batch = store.batch();
    for (const auto& [key, value] : edgeValues()) batch.set(key, store.get(key));
    ASSERT_TRUE(batch.commit());
  }
  Store store("vaqtrnHD", dir.path());
  for (const auto& [key, value] : edgeValues()) EXPECT_EQ(store.get(key), value) << key;
}

}  // namespace
}  // namespace platform
