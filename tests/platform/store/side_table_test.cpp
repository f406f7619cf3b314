// The side table of damaged values is checked when the store opens, as kv
// is: one of another shape would refuse the copies of damaged values and
// with them every save that overwrites one. It is renamed, its rows kept,
// and a new one takes its place. A save that fails says why: the error of
// the statement that failed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/store/sqlite_db.h"
#include "platform/store/store.h"
#include "platform/store/temp_dir.h"
#include "platform/system/log.h"
#include "support/raw_store.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kName = "vaqtrnHD";

struct OtherShape {
  const char* name;
  const char* sql;  // replaces the side table; leaves one row 'old' in it
};

const OtherShape kShapes[] = {
    {"OtherColumns", "CREATE TABLE damaged(key TEXT, note TEXT); INSERT INTO damaged VALUES('old', 'kept')"},
    {"KeyUnique",
     "CREATE TABLE damaged(key TEXT NOT NULL UNIQUE, bytes, at TEXT NOT NULL); "
     "INSERT INTO damaged VALUES('old', 'x', 'then')"},
    {"ColumnWithoutDefault",
     "CREATE TABLE damaged(key TEXT NOT NULL, bytes, at TEXT NOT NULL, why TEXT NOT NULL); "
     "INSERT INTO damaged VALUES('old', 'x', 'then', 'because')"},
    {"TriggerThatRefuses",
     "CREATE TABLE damaged(key TEXT NOT NULL, bytes, at TEXT NOT NULL); "
     "INSERT INTO damaged VALUES('old', 'x', 'then'); "
     "CREATE TRIGGER refuse BEFORE INSERT ON damaged BEGIN SELECT RAISE(ABORT, 'refused'); END"},
    // SQLite's names know no letter case: this is the side table too.
    {"NameInOtherLetterCase", "CREATE TABLE Damaged(key TEXT, note TEXT); INSERT INTO Damaged VALUES('old', 'kept')"},
};

class SideTableOfAnotherShape : public ::testing::TestWithParam<OtherShape> {};

TEST_P(SideTableOfAnotherShape, IsSetAsideWithItsRowsAndSavesWork) {
  testing::TempDir dir;
  const fs::path file = dir.path() / "vaqtrnHD.sqlite";
  { EXPECT_TRUE(Store(kName, dir.path()).batch().set("lsjb", 2).commit()); }
  testsupport::execSql(file, std::string("DROP TABLE damaged; ") + GetParam().sql);
  testsupport::plantRaw(file, "jqian", std::string("77x7"));

  LogCapture log;
  {
    Store store(kName, dir.path());
    EXPECT_FALSE(store.recovery().has_value()) << "the file itself is not set aside";
    EXPECT_FALSE(store.unwritable().has_value());
    EXPECT_TRUE(store.read("jqian").damaged());
    store.set("jqian", 500);  // overwrites the damaged value: its bytes go aside first
    EXPECT_TRUE(store.flush()) << store.writeFailure();
    EXPECT_TRUE(log.containsAll({"side table", "another shape", "damaged_other_shape_1"}));
  }
  EXPECT_EQ(Store(kName, dir.path()).get("jqian"), Value(500));
  const auto rows = testsupport::setAsideRows(file);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].key, "jqian");
  EXPECT_EQ(rows[0].bytes, testsupport::RawBytes("77x7"));
  EXPECT_EQ(testsupport::firstColumn(file, "SELECT key FROM damaged_other_shape_1"), std::vector<std::string>{"old"})
      << "the other table is kept with its rows";

  // Checked again at the next start: the new table is of the store's shape.
  LogCapture again;
  Store store(kName, dir.path());
  EXPECT_FALSE(again.contains("another shape"));
  EXPECT_EQ(testsupport::firstColumn(file, "SELECT name FROM sqlite_schema WHERE name LIKE 'damaged_other%'").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Shapes, SideTableOfAnotherShape, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

// A view under the side table's name is no table to rename: the file is
// one of another shape, set aside, and its values come back.
TEST(SideTable, AViewUnderItsNameSetsTheFileAside) {
  testing::TempDir dir;
  const fs::path file = dir.path() / "vaqtrnHD.sqlite";
  { EXPECT_TRUE(Store(kName, dir.path()).batch().set("lsjb", 2).commit()); }
  testsupport::execSql(file, "DROP TABLE damaged; CREATE VIEW damaged(key, bytes, at) AS SELECT 'k', 'b', 'a'");
  LogCapture log;
  Store store(kName, dir.path());
  ASSERT_TRUE(store.recovery().has_value());
  EXPECT_EQ(store.get("lsjb"), Value(2));
  store.set("lsjb", 3);
  EXPECT_TRUE(store.flush());
}

// The reason of a failed save is the failing statement's error, not what
// the connection says once later statements have finished ("not an
// error").
struct FailingSave {
  const char* name;
  // Makes the flush of a new "jqian" fail, once the store is open.
  std::function<void(const fs::path& file)> make;
  const char* why;
};

const FailingSave kFailingSaves[] = {
    // The damaged value's copy into the side table finds no room.
    {"NoRoomForTheDamagedValuesCopy",
     [](const fs::path& file) {
       testsupport::plantRaw(file, "jqian", std::string(400 * 1024, 'x') + "{");
       const auto pages = fs::file_size(file) / 4096 + 2;  // room for the write test at the start, not for the copy
       SqliteDb::setOpenHookForTests([pages](SqliteDb& db) {
         db.exec(("PRAGMA max_page_count=" + std::to_string(pages)).c_str());
       });
     },
     "the disk is full"},
    {"RefusedByATrigger",
     [](const fs::path& file) {
       testsupport::execSql(file, "CREATE TRIGGER refuse BEFORE UPDATE ON kv BEGIN SELECT RAISE(ABORT, 'kv is locked by a rule'); END");
     },
     "kv is locked by a rule"},
};

class FailedSave : public ::testing::TestWithParam<FailingSave> {
 protected:
  void TearDown() override { SqliteDb::setOpenHookForTests({}); }
};

TEST_P(FailedSave, GivesTheErrorOfTheStatementThatFailed) {
  testing::TempDir dir;
  const fs::path file = dir.path() / "vaqtrnHD.sqlite";
  { EXPECT_TRUE(Store(kName, dir.path()).batch().set("jqian", 1).commit()); }
  GetParam().make(file);
  LogCapture log;
  Store store(kName, dir.path());
  ASSERT_FALSE(store.unwritable().has_value()) << *store.unwritable();
  std::string heard;
  store.onWriteFailure([&](const std::string& why) { heard = why; });
  store.set("jqian", 2);
  EXPECT_FALSE(store.flush());
  EXPECT_EQ(store.writeFailure(), GetParam().why);
  EXPECT_EQ(heard, GetParam().why);
  EXPECT_EQ(store.get("jqian"), Value(2)) << "the value stays staged";
}

INSTANTIATE_TEST_SUITE_P(Causes, FailedSave, ::testing::ValuesIn(kFailingSaves),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
