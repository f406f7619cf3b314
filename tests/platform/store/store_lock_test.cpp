// One running game per store: while another process holds the store's lock,
// a store reads the saved values but writes, moves and repairs nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>

#include "platform/store/store.h"
#include "platform/store/temp_dir.h"
#include "platform/system/log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kName = "vaqtrnHD";

// The lock as another running game holds it: its own open file, flocked.
class OtherGame {
 public:
  // O_CREAT makes the lock file when no store has been here yet. flock belongs to the open file,
  // not the process, so this descriptor rivals the store's own although both live in one test
  // process.
  explicit OtherGame(const fs::path& dir) : fd_(::open((dir / "vaqtrnHD.lock").c_str(), O_RDWR | O_CREAT, 0644)) {
    EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
  }
  // Closing the only descriptor releases the flock, so a store opened later finds the lock free.
  ~OtherGame() { ::close(fd_); }

 private:
  int fd_;
};

TEST(StoreLock, StoresOfOneProcessShareTheLock) {
  testing::TempDir dir;
  Store first(kName, dir.path());
  // Two separately flocked opens would shut each other out even in one process, so this passes
  // only if both stores stand on one shared lock.
  Store second(kName, dir.path());
  EXPECT_FALSE(first.heldElsewhere());
  EXPECT_FALSE(second.heldElsewhere());
  second.set("jqian", 5);
  EXPECT_TRUE(second.flush());
  EXPECT_EQ(first.get("jqian").asNumber(), 5);
}

TEST(StoreLock, AStoreHeldByAnotherGameReadsButNeverWrites) {
  testing::TempDir dir;
  {
    Store saved(kName, dir.path());
    saved.set("jqian", 1234);
    ASSERT_TRUE(saved.flush());
  }
  {
    // The first store must be gone by now, or the flock in this constructor would fail. Declared
    // before `store`, this holder also outlives it.
    OtherGame other(dir.path());
    LogCapture log;
    Store store(kName, dir.path());
    EXPECT_TRUE(store.heldElsewhere());
    EXPECT_EQ(store.get("jqian").asNumber(), 1234) << "the career still shows";
    store.set("jqian", 99);
    EXPECT_FALSE(store.flush()) << "a flush that writes nothing says so";
    EXPECT_TRUE(log.contains("in use by another running game"));
    EXPECT_EQ(store.get("jqian").asNumber(), 99) << "the run goes on with its own values";
  }
  Store after(kName, dir.path());
  EXPECT_FALSE(after.heldElsewhere()) << "the lock goes with the game that held it";
  EXPECT_EQ(after.get("jqian").asNumber(), 1234) << "nothing of the locked-out run was written";
}

TEST(StoreLock, ADamagedFileHeldByAnotherGameIsNotMovedAside) {
  testing::TempDir dir;
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // the store opens.
  std::ofstream(dir.path() / "vaqtrnHD.sqlite", std::ios::binary) << "not a database at all, just some bytes";
  OtherGame other(dir.path());
  LogCapture log;
  Store store(kName, dir.path());
  EXPECT_TRUE(store.heldElsewhere());
  EXPECT_TRUE(fs::exists(dir.path() / "vaqtrnHD.sqlite"));
  EXPECT_FALSE(fs::exists(dir.path() / "vaqtrnHD.sqlite.corrupt-1"));
}

}  // namespace
}  // namespace platform
