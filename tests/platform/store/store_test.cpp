/*
 * Drives the key-value store through its public calls and checks the result from outside: through
 * a second store on the same folder, a raw SQLite connection or the captured log. Values go from
 * set(), or from a batch at commit(), into a staged state that the same store reads at once, and
 * reach the file with a flush. To see what was really written, a test closes the first store in an
 * inner block or opens another beside it. The fixture's folder outlives the stores in a test body,
 * since the body's locals go first.
 */
#include "platform/store/store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/system/log.h"
#include "platform/store/temp_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kName = "vaqtrnHD";

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// A raw connection to the store's file, to plant or read rows behind its back.
class RawDb {
 public:
  explicit RawDb(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
  ~RawDb() { sqlite3_close(db_); }
  // ASSERT_EQ leaves only this function on failure; the calling test runs on, already marked as
  // failed.
  void exec(const char* sql) { ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }
  std::string text(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
    // The text belongs to the statement, so it is copied into `out` before finalize frees it.
    std::string out = sqlite3_step(stmt) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) : "";
    sqlite3_finalize(stmt);
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
};

Value roster() {
  // JSON has no literal for NaN, and NaN differs from itself as a plain double, so two rosters
  // compare equal only if Value's comparison provides for it.
  Value hero = Record{{"ID", 12}, {"name", "冰霜女巫"}, {"xl", 980.5}, {"fq", std::nan("")}};
  return Array{hero, Value(), hero};
}

class StoreTest : public ::testing::Test {
 protected:
  testing::TempDir dir;
  fs::path file() const { return dir.path() / "vaqtrnHD.sqlite"; }
};

TEST_F(StoreTest, FlushedValuesComeBackAfterReopening) {
  {
    Store store(kName, dir.path());
    store.set("heroarr", roster());
    store.set("jqian", 25000);
    store.set("webgame", "玩家one");
    store.set("zdjf", Array{0, 3, 0.5, -0.0});
    EXPECT_TRUE(store.flush());
  }
  Store store(kName, dir.path());
  EXPECT_EQ(store.get("heroarr"), roster());
  EXPECT_EQ(store.get("jqian"), Value(25000));
  EXPECT_EQ(store.get("webgame"), Value("玩家one"));
  EXPECT_EQ(store.get("zdjf"), Value(Array{0, 3, 0.5, -0.0}));
  EXPECT_EQ(store.keys(), (std::vector<std::string>{"heroarr", "jqian", "webgame", "zdjf"}));
}

TEST_F(StoreTest, ValuesAreStoredAsCompactJsonInTheKvTable) {
  {
    Store store(kName, dir.path());
    store.set("heroarr", roster());
    ASSERT_TRUE(store.flush());
  }
  RawDb raw(file());
  EXPECT_EQ(raw.text("SELECT value FROM kv WHERE key = 'heroarr'"), encodeJson(roster()));
  // No text in the roster holds a space, so a space found here could only be formatting.
  EXPECT_EQ(raw.text("SELECT value FROM kv WHERE key = 'heroarr'").find(' '), std::string::npos);
}

TEST_F(StoreTest, MissingKeyReadsAbsent) {
  Store store(kName, dir.path());
  EXPECT_TRUE(store.get("heroarr").isAbsent());
  EXPECT_TRUE(store.keys().empty());
}

TEST_F(StoreTest, StagedValuesAreSeenAtOnceButLostWithoutFlush) {
  {
    Store store(kName, dir.path());
    store.set("lslc", 3);
    ASSERT_TRUE(store.flush());
    store.set("lslc", 4);
    store.set("lsjb", 2);
    EXPECT_EQ(store.get("lslc"), Value(4));
    EXPECT_EQ(store.keys(), (std::vector<std::string>{"lsjb", "lslc"}));
  }
  Store store(kName, dir.path());
  EXPECT_EQ(store.get("lslc"), Value(3));
  EXPECT_TRUE(store.get("lsjb").isAbsent());
}

TEST_F(StoreTest, TwoStoresOfOneNameAgreeOnceOneFlushes) {
  Store writer(kName, dir.path());
  Store reader(kName, dir.path());
  writer.set("jqian", 300);
  // Staged values belong to one store: the reader sees 300 only after the writer's flush, and then
  // without being reopened.
  EXPECT_TRUE(reader.get("jqian").isAbsent());
  ASSERT_TRUE(writer.flush());
  EXPECT_EQ(reader.get("jqian"), Value(300));
  EXPECT_EQ(reader.keys(), std::vector<std::string>{"jqian"});
}

TEST_F(StoreTest, SettingAbsentRemovesTheKeyAtFlush) {
  {
    Store store(kName, dir.path());
    store.set("tyzdj", 5);
    store.set("jf8", 9);
    ASSERT_TRUE(store.flush());
    // An absent value is staged as a removal, which hides the stored row from get() and keys()
    // before the flush deletes it.
    store.set("tyzdj", Value());
    EXPECT_TRUE(store.get("tyzdj").isAbsent());
    EXPECT_EQ(store.keys(), std::vector<std::string>{"jf8"});
    ASSERT_TRUE(store.flush());
  }
  Store store(kName, dir.path());
  EXPECT_TRUE(store.get("tyzdj").isAbsent());
  EXPECT_EQ(store.keys(), std::vector<std::string>{"jf8"});
}

TEST_F(StoreTest, MalformedStoredValueReadsAbsentStaysPresentAndIsReported) {
  {
    Store store(kName, dir.path());
    store.set("jqian", 100);
    ASSERT_TRUE(store.flush());
  }
  {
    RawDb raw(file());
    // The store above has made the kv table these rows need. One value is JSON cut short, the
    // other SQL NULL. get() reads both as absent, so has() is what tells a damaged value from a
    // key that was never written, such as lslc.
    raw.exec(R"(INSERT INTO kv(key, value) VALUES('heroarr', '[{"ID":1,'), ('kparr', NULL))");
  }
  LogCapture log;
  Store store(kName, dir.path());
  EXPECT_TRUE(store.get("heroarr").isAbsent());
  EXPECT_TRUE(store.get("kparr").isAbsent());
  EXPECT_TRUE(store.has("heroarr"));
  EXPECT_TRUE(store.has("kparr"));
  EXPECT_FALSE(store.has("lslc"));
  EXPECT_EQ(store.get("jqian"), Value(100));
  EXPECT_EQ(store.keys(), (std::vector<std::string>{"heroarr", "jqian", "kparr"}));
  EXPECT_TRUE(log.containsAll({kName, "\"heroarr\"", "malformed"}));
  EXPECT_TRUE(log.containsAll({kName, "\"kparr\"", "SQL NULL"}));
}

TEST_F(StoreTest, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
  const std::string garbage(3000, 'x');
  writeFile(file(), garbage);
  {
    LogCapture log;
    Store store(kName, dir.path());
    EXPECT_TRUE(store.persistent());
    EXPECT_TRUE(store.keys().empty());
    EXPECT_TRUE(log.containsAll({"moved", "vaqtrnHD.sqlite.corrupt-1"}));
    store.set("jqian", 7);
    EXPECT_TRUE(store.flush());
  }
  const fs::path aside = dir.path() / "vaqtrnHD.sqlite.corrupt-1";
  EXPECT_EQ(readFile(aside), garbage);
  EXPECT_EQ(Store(kName, dir.path()).get("jqian"), Value(7));

  // A second damaged file takes the next free name.
  writeFile(file(), "not a database either, but long enough to have a header....");
  LogCapture log;
  Store store(kName, dir.path());
  EXPECT_EQ(readFile(aside), garbage);
  EXPECT_TRUE(fs::exists(dir.path() / "vaqtrnHD.sqlite.corrupt-2"));
  EXPECT_TRUE(store.get("jqian").isAbsent());
}

TEST_F(StoreTest, KvTableOfAnotherShapeIsMovedAside) {
  {
    RawDb raw(file());
    // This is a sound SQLite file, so only a look at the table's columns can show that it does not
    // fit.
    raw.exec("CREATE TABLE kv(name TEXT, data BLOB)");
  }
  LogCapture log;
  Store store(kName, dir.path());
  EXPECT_TRUE(fs::exists(dir.path() / "vaqtrnHD.sqlite.corrupt-1"));
  store.set("lsjb", 1);
  EXPECT_TRUE(store.flush());
}

TEST_F(StoreTest, MissingFolderIsMade) {
  const fs::path nested = dir.path() / "a" / "b";
  Store store(kName, nested);
  store.set("lsjb", 2);
  EXPECT_TRUE(store.flush());
  EXPECT_TRUE(fs::exists(nested / "vaqtrnHD.sqlite"));
}

TEST_F(StoreTest, UnusableFolderKeepsValuesInMemoryAndFlushSaysSo) {
  // A regular file in the folder's place stops its creation even for root, whom permission bits
  // would not hold back.
  writeFile(dir.path() / "blocker", "a file where the folder should be");
  LogCapture log;
  Store store(kName, dir.path() / "blocker");
  EXPECT_FALSE(store.persistent());
  store.set("jqian", 50);
  EXPECT_FALSE(store.flush());
  EXPECT_EQ(store.get("jqian"), Value(50));
  EXPECT_TRUE(log.containsAll({kName, "flush", "failed"}));
}

TEST_F(StoreTest, FlushBlockedByAnotherWriterFailsThenSucceedsLater) {
  Store store(kName, dir.path());
  store.set("jqian", 1);
  ASSERT_TRUE(store.flush());
  store.set("jqian", 2);
  {
    RawDb other(file());
    // An exclusive transaction on a second connection keeps the store from writing. It must be
    // rolled back before the retry, which then writes the 2 that stayed staged.
    other.exec("BEGIN EXCLUSIVE");
    LogCapture log;
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(log.containsAll({kName, "flush", "failed"}));
    other.exec("ROLLBACK");
  }
  EXPECT_EQ(store.get("jqian"), Value(2));
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(Store(kName, dir.path()).get("jqian"), Value(2));
}

TEST_F(StoreTest, BatchStagesNothingUntilCommitThenLandsWhole) {
  Store store(kName, dir.path());
  auto batch = store.batch();
  // The later set of a key wins within a batch: 2500 gives way to 2400, and keys() names jqian
  // once.
  batch.set("heroarr", roster()).set("jqian", 2500).set("jqian", 2400);
  EXPECT_TRUE(store.get("jqian").isAbsent()) << "nothing staged before commit";
  EXPECT_EQ(batch.keys(), (std::vector<std::string>{"heroarr", "jqian"}));
  ASSERT_TRUE(batch.commit());
  Store other(kName, dir.path());
  EXPECT_EQ(other.get("heroarr"), roster());
  EXPECT_EQ(other.get("jqian"), Value(2400));
}

TEST_F(StoreTest, BatchBlockedByAnotherWriterLandsWholeWithTheNextFlush) {
  Store store(kName, dir.path());
  {
    RawDb other(file());
    other.exec("BEGIN EXCLUSIVE");
    LogCapture log;
    // A commit stages its values before it tries to write. With the file locked the write fails,
    // yet both values stay staged, so the plain flush below saves them without a new batch.
    EXPECT_FALSE(store.batch().set("heroarr", roster()).set("jqian", 7).commit());
    other.exec("ROLLBACK");
  }
  EXPECT_TRUE(Store(kName, dir.path()).get("heroarr").isAbsent());
  ASSERT_TRUE(store.flush());
  Store reader(kName, dir.path());
  EXPECT_EQ(reader.get("heroarr"), roster());
  EXPECT_EQ(reader.get("jqian"), Value(7));
}

// Changes one environment variable for a scope and puts the former state back, unset included. A
// null value unsets it. The name is kept as a pointer, so it must outlive the object, as a literal
// does.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied before the change, since setenv may invalidate the pointer getenv gave.
    if (const char* old = getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(StoreDir, FollowsXdgDataHomeThenHome) {
  ScopedEnv home("HOME", "/home/player");
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/data");
    EXPECT_EQ(defaultStoreDir(), fs::path("/data/cardleague"));
  }
  // An empty XDG_DATA_HOME counts as unset, so the path comes from HOME.
  ScopedEnv xdg("XDG_DATA_HOME", "");
  EXPECT_EQ(defaultStoreDir(), fs::path("/home/player/.local/share/cardleague"));
}

// A reader that keeps a decoded value looks again only when the key's
// revision moved: every write moves it, by set() or in a batch, and two
// stores never give two writes the same revision.
TEST(StoreRevision, MovesWithEveryWriteOfItsKeyAlone) {
  testing::TempDir dir;
  Store store(kName, dir.path());
  EXPECT_EQ(store.revision("tyzdj"), 0u);
  store.set("tyzdj", 3);
  const auto first = store.revision("tyzdj");
  EXPECT_NE(first, 0u);
  store.set("jqian", 100);
  store.flush();
  EXPECT_EQ(store.revision("tyzdj"), first) << "another key's write and the flush leave it";
  store.batch().set("tyzdj", 3).commit();
  EXPECT_NE(store.revision("tyzdj"), first) << "the same value written again still moves it";
  testing::TempDir other;
  Store second(kName, other.path());
  second.set("tyzdj", 3);
  EXPECT_NE(second.revision("tyzdj"), store.revision("tyzdj"));
}

}  // namespace
}  // namespace platform

