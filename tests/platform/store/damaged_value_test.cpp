// A stored value that cannot be read is damaged, not absent: the key stays
// present, what can still be read is offered, and the original bytes are
// set aside in the same database before anything overwrites them.
#include <gtest/gtest.h>

#include <string>

#include "platform/store/store.h"
#include "platform/store/temp_dir.h"
#include "platform/system/log.h"
#include "support/raw_store.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kName = "vaqtrnHD";

using testsupport::plantRaw;
using testsupport::setAsideRows;

struct Damage {
  const char* name;
  std::optional<std::string> bytes;
  Value readable;  // what read() still offers
};

class DamagedValue : public ::testing::TestWithParam<Damage> {
 protected:
  testing::TempDir dir;
  fs::path file() const { return dir.path() / "vaqtrnHD.sqlite"; }
};

TEST_P(DamagedValue, CountsAsPresentOffersWhatIsLeftAndKeepsTheBytes) {
  const Damage& damage = GetParam();
  { Store(kName, dir.path()).batch().set("jqian", 300).commit(); }
  plantRaw(file(), "heroarr", damage.bytes);

  LogCapture log;
  Store store(kName, dir.path());
  EXPECT_TRUE(store.has("heroarr"));
  EXPECT_TRUE(store.get("heroarr").isAbsent());
  const StoredValue read = store.read("heroarr");
  EXPECT_TRUE(read.damaged());
  EXPECT_EQ(read.value, damage.readable);
  EXPECT_EQ(read.bytes, damage.bytes);
  EXPECT_EQ(store.keys(), (std::vector<std::string>{"heroarr", "jqian"}));
  EXPECT_TRUE(log.containsAll({kName, "\"heroarr\"", "damaged"}));

  // Set aside on sight, once however often it is read, and kept when the
  // key is overwritten.
  store.read("heroarr");
  store.set("heroarr", Array{1});
  ASSERT_TRUE(store.flush());
  const auto rows = setAsideRows(file());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].key, "heroarr");
  EXPECT_FALSE(rows[0].at.empty());
  EXPECT_EQ(rows[0].bytes, damage.bytes);
  EXPECT_EQ(Store(kName, dir.path()).get("heroarr"), Value(Array{1}));
}

const Value kFirstHero = Record{{"ID", 31}, {"xl", 2400}};

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedValue,
    ::testing::Values(
        Damage{"ChangedByte", R"([{"ID":31,"xl":2400},{"ID":3)" "\x01" R"(2,"xl":2400}])", Array{kFirstHero, Record{}}},
        Damage{"Truncated", R"([{"ID":31,"xl":2400},{"ID":32,"xl":24)", Array{kFirstHero, Record{{"ID", 32}}}},
        Damage{"SqlNull", std::nullopt, Value()},
        Damage{"BareAbsentTag", R"({"$undefined":true})", Value()},
        Damage{"Empty", "", Value()},
        Damage{"NestedTooDeep", std::string(300, '[') + std::string(300, ']'), Value()},
        Damage{"AboveTheSizeCap", "[" + std::string(kMaxStoredValueBytes, ' ') + "1]", Value()}),
    [](const auto& info) { return std::string(info.param.name); });

// A damaged value that nothing read is still set aside before a write
// replaces it, in the write's own transaction.
TEST(DamagedValueOverwrite, UnreadBytesAreSetAsideByTheWriteThatReplacesThem) {
  testing::TempDir dir;
  { Store(kName, dir.path()).batch().set("lslc", 1).commit(); }
  plantRaw(dir.path() / "vaqtrnHD.sqlite", "jqian", "25x0");
  {
    LogCapture log;
    Store store(kName, dir.path());
    ASSERT_TRUE(store.batch().set("jqian", 900).set("lslc", 2).commit());
  }
  const auto rows = setAsideRows(dir.path() / "vaqtrnHD.sqlite");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].key, "jqian");
  EXPECT_EQ(rows[0].bytes, std::optional<std::string>("25x0"));
}

// A record of 300,000 keys (about 3.5 MB) is set aside at once, never decoded.
TEST(DamagedValueSize, AHugeRecordIsSetAsideWithoutDecoding) {
  testing::TempDir dir;
  std::string text = "{";
  for (int i = 0; i < 300000; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
  text += "}";
  ASSERT_GT(text.size(), 3'000'000u);
  { Store(kName, dir.path()).batch().set("lslc", 1).commit(); }
  plantRaw(dir.path() / "vaqtrnHD.sqlite", "kparr", text);
  LogCapture log;
  Store store(kName, dir.path());
  const StoredValue read = store.read("kparr");
  EXPECT_TRUE(read.damaged());
  EXPECT_TRUE(log.containsAll({"\"kparr\"", "above the cap"}));
  const auto rows = setAsideRows(dir.path() / "vaqtrnHD.sqlite");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].bytes, std::optional<std::string>(text));
}

}  // namespace
}  // namespace platform
