// A store that can be read but not written (support/store_faults.h): it
// reads every saved value, says why it cannot write, refuses every flush of
// the run and leaves the file exactly as it was.
#include <gtest/gtest.h>

#include "platform/store/store.h"
#include "platform/store/temp_dir.h"
#include "platform/system/log.h"
#include "support/fs_faults.h"
#include "support/store_faults.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kName = "vaqtrnHD";

using Param = testsupport::UnwritableStoreCase;

class UnwritableStore : public ::testing::TestWithParam<Param> {
 protected:
  testing::TempDir dir;
};

TEST_P(UnwritableStore, ReadsEverythingWritesNothingAndSaysWhy) {
  const Param p = GetParam();
  {
    Store saved(kName, dir.path());
    ASSERT_TRUE(saved.batch().set("jqian", 9999).set("lsjb", 3).set("kparr", Array{40, 41, 42}).commit());
  }
  const fs::path file = dir.path() / "vaqtrnHD.sqlite";
  if (!p.sideTable) testsupport::dropSideTable(file);
  const testsupport::MadeFault fault = p.fault->make(dir.path());
  if (!fault.holder) GTEST_SKIP() << fault.skip;
  const std::string before = testsupport::fileBytes(file);

  LogCapture log;
  {
    Store store(kName, dir.path());
    EXPECT_TRUE(store.persistent());
    ASSERT_TRUE(store.unwritable().has_value()) << "the fault went unseen";
    EXPECT_EQ(*store.unwritable(), p.fault->why);
    EXPECT_EQ(store.get("jqian"), Value(9999));
    EXPECT_EQ(store.get("lsjb"), Value(3));
    EXPECT_EQ(store.get("kparr"), Value(Array{40, 41, 42}));
    EXPECT_EQ(store.keys(), (std::vector<std::string>{"jqian", "kparr", "lsjb"}));
    int told = 0;
    store.onWriteFailure([&](const std::string&) { ++told; });
    store.set("jqian", 1);
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(store.batch().set("lsjb", 4).commit());
    EXPECT_EQ(store.get("jqian"), Value(1)) << "the run goes on with its own values";
    EXPECT_EQ(told, 0) << "a store that was never writable in this run is not a write that failed";
  }
  EXPECT_TRUE(log.containsAll({kName, "cannot be written"}));
  EXPECT_TRUE(testsupport::fileBytes(file) == before) << "nothing stored before is changed";
  EXPECT_FALSE(fs::exists(dir.path() / "vaqtrnHD.sqlite.corrupt-1")) << "a file that reads is never set aside";
}

INSTANTIATE_TEST_SUITE_P(Faults, UnwritableStore, ::testing::ValuesIn(testsupport::unwritableStoreCases()),
                         [](const auto& info) { return testsupport::caseName(info.param); });

// Opening a store that can be written tries a write and keeps none of it:
// the file is byte for byte as it was, and flushes write as ever.
TEST(WritableStore, OpeningLeavesTheFileAsItWas) {
  testing::TempDir dir;
  { ASSERT_TRUE(Store(kName, dir.path()).batch().set("jqian", 5).commit()); }
  const fs::path file = dir.path() / "vaqtrnHD.sqlite";
  const std::string before = testsupport::fileBytes(file);
  Store store(kName, dir.path());
  EXPECT_FALSE(store.unwritable().has_value());
  EXPECT_TRUE(testsupport::fileBytes(file) == before);
  EXPECT_FALSE(fs::exists(dir.path() / "vaqtrnHD.sqlite-journal"));
  EXPECT_TRUE(store.batch().set("jqian", 6).commit());
  EXPECT_EQ(Store(kName, dir.path()).get("jqian"), Value(6));
}

// A write that fails in a run that could write keeps its values staged,
// is heard of once until a flush writes again, and lands with that flush.
TEST(WriteFailure, IsToldOnceAndTheNextFlushAfterTheFaultSavesEverything) {
  testing::TempDir dir;
  testsupport::SmallDisk disk(dir.path(), 96 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
  Store store(kName, dir.path());
  ASSERT_TRUE(store.batch().set("jqian", 100).commit());
  std::vector<std::string> told;
  store.onWriteFailure([&](const std::string& why) { told.push_back(why); });
  disk.fill();
  LogCapture log;
  const std::string big(20000, 'x');  // needs pages the full disk has not got
  EXPECT_FALSE(store.batch().set("jqian", 200).set("webgame", big).commit());
  EXPECT_FALSE(store.batch().set("lslc", 3).commit());
  EXPECT_EQ(told, std::vector<std::string>{"the disk is full"}) << "told once";
  EXPECT_EQ(store.writeFailure(), "the disk is full");
  EXPECT_EQ(Store(kName, dir.path()).get("jqian"), Value(100)) << "the file holds the last state that was written";
  disk.makeRoom();
  EXPECT_TRUE(store.batch().set("lsjb", 2).commit());
  EXPECT_EQ(store.writeFailure(), "");
  Store after(kName, dir.path());
  EXPECT_EQ(after.get("jqian"), Value(200));
  EXPECT_EQ(after.get("webgame"), Value(big));
  EXPECT_EQ(after.get("lslc"), Value(3));
  EXPECT_EQ(after.get("lsjb"), Value(2));
  // Saving works again, so a later failure is told again.
  disk.fill();
  EXPECT_FALSE(store.batch().set("webgame", big + big).commit());
  EXPECT_EQ(told.size(), 2u);
}

}  // namespace
}  // namespace platform
