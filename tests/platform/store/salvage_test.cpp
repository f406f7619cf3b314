// A file that cannot be opened as a store is set aside, kept byte for byte,
// and every row that can still be read from it comes back into the new
// store as it was stored: a row whose value is lost but whose key is known
// comes back as a damaged value under that key.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "platform/store/store.h"
#include "platform/store/temp_dir.h"
#include "platform/system/log.h"
#include "support/fs_faults.h"
#include "support/raw_store.h"
#include "support/store_faults.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kName = "vaqtrnHD";
constexpr std::size_t kPage = 4096;
constexpr int kKeys = 60;

std::string keyOf(int i) { return (i < 10 ? "k0" : "k") + std::to_string(i); }

// Sixty values of about 200 bytes: a kv table of several leaf pages under
// an interior page, its key index, and one value in the side table.
std::map<std::string, std::string> writeStore(const fs::path& dir) {
  std::map<std::string, std::string> bytes;
  {
    Store store(kName, dir);
    auto batch = store.batch();
    for (int i = 0; i < kKeys; ++i) {
      const Value v = std::string(200, static_cast<char>('a' + i % 26)) + std::to_string(i);
      batch.set(keyOf(i), v);
      bytes[keyOf(i)] = encodeJson(v);
    }
    EXPECT_TRUE(batch.commit());
  }
  sqlite3* db = nullptr;
  sqlite3_open((dir / "vaqtrnHD.sqlite").c_str(), &db);
  EXPECT_EQ(sqlite3_exec(db, "INSERT INTO damaged VALUES('jqian', '25x0', '2026-01-01T00:00:00.000Z')", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  return bytes;
}

// The page numbers of a table's leaves, and how many rows each holds.
std::vector<std::pair<int, int>> leavesOf(const fs::path& file, const char* table) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* stmt = nullptr;
  std::vector<std::pair<int, int>> leaves;
  if (sqlite3_prepare_v2(db, "SELECT pageno, ncell FROM dbstat WHERE name = ?1 AND pagetype = 'leaf' ORDER BY pageno",
                         -1, &stmt, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(stmt, 1, table, -1, SQLITE_STATIC);
    while (sqlite3_step(stmt) == SQLITE_ROW) leaves.emplace_back(sqlite3_column_int(stmt, 0), sqlite3_column_int(stmt, 1));
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return leaves;
}

// What the damaged file still gives a plain reader looking a key up: the
// least that must come back.
std::optional<std::string> plainLookup(const fs::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  const std::string uri = "file:" + file.string() + "?mode=ro&immutable=1";
  std::optional<std::string> out;
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_STATIC);
      if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
        out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return out;
}

struct Outcome {
  int readable;      // values that come back readable
  int lost;          // keys that come back with their value lost
  bool setAsideRow;  // the side table's row comes back
};

struct Case {
  const char* name;
  // Damages the file; answers what must come back.
  std::function<Outcome(const fs::path& file)> damage;
};

const Case kCases[] = {
    {"Truncated",
     [](const fs::path& file) {
       // Cut a third of the way into a page three quarters through the file:
       // the leaves wholly before the cut read, the rest are lost, and the
       // key index (an early page) still names their keys.
       const auto leaves = leavesOf(file, "kv");
       const std::string bytes = testsupport::fileBytes(file);
       const std::size_t cut = bytes.size() / kPage * 3 / 4 * kPage + kPage / 3;
       int before = 0;
       for (const auto& [page, rows] : leaves)
         if (static_cast<std::size_t>(page) * kPage <= cut) before += rows;
       EXPECT_GT(before, 0);
       EXPECT_LT(before, kKeys);
       testsupport::overwriteFile(file, bytes.substr(0, cut));
       return Outcome{before, kKeys - before, true};
     }},
    {"ZeroedHeader",
     [](const fs::path& file) {
       testsupport::zeroBytes(file, 0, 100);
       return Outcome{kKeys, 0, true};
     }},
    // The whole first page (header and schema) lost: a new store's first
    // page of the size the later pages show reads every row.
    {"ZeroedFirstPage",
     [](const fs::path& file) {
       testsupport::zeroBytes(file, 0, kPage);
       return Outcome{kKeys, 0, true};
     }},
    {"ZeroedFirstPageAndKeyIndex",  // the rows read without their key index
     [](const fs::path& file) {
       testsupport::zeroBytes(file, 0, kPage);
       testsupport::zeroBytes(file, 2 * kPage, kPage);
       return Outcome{kKeys, 0, true};
     }},
    {"GarbageFirstPage",
     [](const fs::path& file) {
       testsupport::writeRandomBytes(file, 7, 0, kPage);
       return Outcome{kKeys, 0, true};
     }},
    {"GarbageSchemaUnderItsHeader",
     [](const fs::path& file) {
       testsupport::writeRandomBytes(file, 8, 100, kPage - 100);
       return Outcome{kKeys, 0, true};
     }},
    // A store made before the side table was: page 4 holds kv rows, not the
    // side table's root. The values come back; the side table's rows, on a
    // page the lost schema alone knew, are beyond reach.
    {"ZeroedFirstPageOfAStoreWhoseSideTableCameLater",
     [](const fs::path& file) {
       testsupport::dropSideTable(file);
       Store(kName, file.parent_path());  // makes the side table again, after the kv pages
       sqlite3* db = nullptr;
       sqlite3_open(file.c_str(), &db);
       sqlite3_exec(db, "INSERT INTO damaged VALUES('jqian', '25x0', '2026-01-01T00:00:00.000Z')", nullptr, nullptr,
                    nullptr);
       sqlite3_close(db);
       testsupport::zeroBytes(file, 0, kPage);
       return Outcome{kKeys, 0, false};
     }},
    {"ZeroedPage",
     [](const fs::path& file) {
       const auto leaves = leavesOf(file, "kv");
       EXPECT_GE(leaves.size(), 3u) << "the store must span several leaves";
       const auto [page, rows] = leaves.at(leaves.size() / 2);
       testsupport::zeroBytes(file, static_cast<std::size_t>(page - 1) * kPage, kPage);
       // The rows of that leaf are lost but the key index still names them.
       return Outcome{kKeys - rows, rows, true};
     }},
    {"ForeignSchema",
     [](const fs::path& file) {
       testsupport::writeForeignSchema(file);
       return Outcome{0, 0, false};
     }},
    {"RandomBytes",
     [](const fs::path& file) {
       testsupport::writeRandomBytes(file, 99);
       return Outcome{0, 0, false};
     }},
};

class DamagedFile : public ::testing::TestWithParam<Case> {
 protected:
  testing::TempDir dir;
};

TEST_P(DamagedFile, IsKeptAndEveryReadableRowComesBack) {
  const fs::path file = dir.path() / "vaqtrnHD.sqlite";
  const auto original = writeStore(dir.path());
  const Outcome want = GetParam().damage(file);
  const std::string damaged = testsupport::fileBytes(file);

  LogCapture log;
  Store store(kName, dir.path());
  const fs::path aside = dir.path() / "vaqtrnHD.sqlite.corrupt-1";
  EXPECT_TRUE(testsupport::fileBytes(aside) == damaged) << "the old file is kept as it was";
  ASSERT_TRUE(store.recovery().has_value());
  EXPECT_EQ(store.recovery()->setAside, aside);

  int readable = 0, lost = 0;
  for (const auto& key : store.recovery()->keys) {
    ASSERT_TRUE(original.count(key)) << "a key that was never stored: " << key;
    const auto bytes = testsupport::rawValue(file, key);
    ASSERT_TRUE(bytes.has_value()) << key;
    if (*bytes) {
      EXPECT_EQ(**bytes, original.at(key)) << key << " came back changed";
      ++readable;
    } else {
      EXPECT_TRUE(store.read(key).damaged()) << key;
      ++lost;
    }
  }
  for (const auto& [key, bytes] : original) {
    if (plainLookup(aside, key)) {
      EXPECT_EQ(testsupport::rawValue(file, key), std::optional<testsupport::RawBytes>(bytes)) << key << " was readable";
    }
  }
  EXPECT_EQ(readable, want.readable);
  EXPECT_EQ(lost, want.lost);
  const auto rows = testsupport::setAsideRows(file);
  if (!want.setAsideRow) {
    for (const auto& row : rows) EXPECT_NE(row.at, "") << "a row that never was in the side table: " << row.key;
  }
  if (want.setAsideRow) {
    // The side table's rows come back first; then each lost value read
    // above was set aside as any damaged value is.
    ASSERT_EQ(rows.size(), 1u + static_cast<std::size_t>(lost));
    EXPECT_EQ(rows[0].key, "jqian");
    EXPECT_EQ(rows[0].bytes, testsupport::RawBytes("25x0"));
    EXPECT_EQ(rows[0].at, "2026-01-01T00:00:00.000Z");
  }

  // The new store is a store like any other.
  store.set("lsjb", 2);
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(Store(kName, dir.path()).get("lsjb"), Value(2));
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedFile, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A damaged file on a nearly full disk: every row reads, but the new store
// has no room for them (nor, with no room at all, for its own tables). The
// run reads them from memory and writes nothing, the file goes back in
// place as it was, so that the disk never holds two careers, and the first
// start with room brings them back for good.
struct FullDisk {
  const char* name;
  std::size_t leaveFree;  // room after the disk is filled
  bool tablesFit;         // the new store makes its tables and could write, but for the rows
};

const FullDisk kFullDisks[] = {
    {"NoRoomAtAll", 0, false},
    {"RoomForAnEmptyStoreOnly", 24 * 1024, true},
};

class DamagedFileOnAFullDisk : public ::testing::TestWithParam<FullDisk> {};

TEST_P(DamagedFileOnAFullDisk, IsReadForTheRunAndBroughtBackAtTheFirstStartWithRoom) {
  testing::TempDir dir;
  testsupport::SmallDisk disk(dir.path(), 96 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
  const fs::path file = dir.path() / "vaqtrnHD.sqlite";
  const fs::path aside = dir.path() / "vaqtrnHD.sqlite.corrupt-1";
  const auto original = writeStore(dir.path());
  testsupport::zeroBytes(file, 0, 100);  // the header: every row still reads
  const std::string damaged = testsupport::fileBytes(file);
  disk.fill(GetParam().leaveFree);

  for (int start = 0; start < 2; ++start) {  // every start alike while the disk is full
    LogCapture log;
    Store store(kName, dir.path());
    ASSERT_TRUE(store.recovery().has_value());
    EXPECT_FALSE(store.recovery()->written);
    EXPECT_EQ(store.recovery()->setAside, file) << "put back in place";
    EXPECT_EQ(store.recovery()->keys.size(), static_cast<std::size_t>(kKeys));
    EXPECT_EQ(store.unwritable(), std::optional<std::string>("the disk is full"));
    EXPECT_EQ(log.contains("create table of"), !GetParam().tablesFit);
    if (GetParam().tablesFit) {
      EXPECT_FALSE(log.contains("cannot be written (")) << "only the rows found no room";
    }
    for (const auto& [key, bytes] : original) EXPECT_EQ(encodeJson(store.get(key)), bytes) << key;
    EXPECT_EQ(store.keys().size(), static_cast<std::size_t>(kKeys));
    store.set("k00", "played");
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.get("k00"), Value("played")) << "the run goes on with its own values";
    EXPECT_TRUE(testsupport::fileBytes(file) == damaged) << "the damaged file is back, unchanged";
    EXPECT_FALSE(fs::exists(aside));
  }

  disk.makeRoom();
  {
    LogCapture log;
    Store store(kName, dir.path());
    ASSERT_TRUE(store.recovery().has_value());
    EXPECT_TRUE(store.recovery()->written);
    EXPECT_EQ(store.recovery()->setAside, aside);
    EXPECT_EQ(store.recovery()->keys.size(), static_cast<std::size_t>(kKeys));
    EXPECT_FALSE(store.unwritable().has_value());
  }
  EXPECT_TRUE(testsupport::fileBytes(aside) == damaged);
  Store after(kName, dir.path());
  EXPECT_FALSE(after.recovery().has_value()) << "brought back for good";
  for (const auto& [key, bytes] : original)
    EXPECT_EQ(testsupport::rawValue(file, key), std::optional<testsupport::RawBytes>(bytes)) << key;
  ASSERT_EQ(testsupport::setAsideRows(file).size(), 1u);
  EXPECT_EQ(testsupport::setAsideRows(file)[0].key, "jqian");
}

INSTANTIATE_TEST_SUITE_P(Room, DamagedFileOnAFullDisk, ::testing::ValuesIn(kFullDisks),
                         [](const auto& info) { return std::string(info.param.name); });

// A file whose kv is a view (one without end, here) is not a store: it is
// set aside unread, never run.
TEST(DamagedFileSalvage, AViewNamedKvIsNotRead) {
  testing::TempDir dir;
  const fs::path file = dir.path() / "vaqtrnHD.sqlite";
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db,
               "CREATE VIEW kv(key, value) AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
               "SELECT 'k' || i, '1' FROM n",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  LogCapture log;
  Store store(kName, dir.path());
  ASSERT_TRUE(store.recovery().has_value());
  EXPECT_TRUE(store.recovery()->keys.empty());
  EXPECT_TRUE(store.keys().empty());
}

// A store left without values beside a set-aside file (a start killed
// while it brought the rows back) whose file another program holds a write
// lock on: it is not replaced under that program; the rows are read from
// memory for the run, and brought back at a start that can write.
TEST(DamagedFileSalvage, AStoreLeftWithoutValuesThatCannotBeWrittenReadsTheRowsFromMemory) {
  testing::TempDir dir;
  const fs::path file = dir.path() / "vaqtrnHD.sqlite";
  const fs::path aside = dir.path() / "vaqtrnHD.sqlite.corrupt-1";
  const auto original = writeStore(dir.path());
  testsupport::zeroBytes(file, 0, kPage);
  fs::rename(file, aside);
  testsupport::execSql(file, "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT)");
  const std::string empty = testsupport::fileBytes(file);
  {
    testsupport::WriteLock other;
    ASSERT_TRUE(other.take(file));
    LogCapture log;
    Store store(kName, dir.path());
    ASSERT_TRUE(store.recovery().has_value());
    EXPECT_FALSE(store.recovery()->written);
    EXPECT_EQ(store.recovery()->setAside, aside);
    EXPECT_TRUE(store.unwritable().has_value());
    for (const auto& [key, bytes] : original) EXPECT_EQ(encodeJson(store.get(key)), bytes) << key;
  }
  EXPECT_TRUE(testsupport::fileBytes(file) == empty) << "not replaced under the other program";
  LogCapture log;
  Store store(kName, dir.path());
  ASSERT_TRUE(store.recovery().has_value());
  EXPECT_TRUE(store.recovery()->written);
  for (const auto& [key, bytes] : original)
    EXPECT_EQ(testsupport::rawValue(file, key), std::optional<testsupport::RawBytes>(bytes)) << key;
}


// A file set aside by a salvage that finished long ago stays beside the
// store for good. While the store holds values (the career played on since,
// a damaged value among them) no start brings the old rows back over them.
// Should the store lose every value (the player removes the file by hand),
// the next start brings the old rows back, as it would after a start killed
// mid-salvage, but no start after it salvages again.
TEST(DamagedFileSalvage, AnOldSetAsideFileNeverComesBackOverTheCareerPlayedSince) {
  testing::TempDir dir;
  const fs::path file = dir.path() / "vaqtrnHD.sqlite";
  const fs::path aside = dir.path() / "vaqtrnHD.sqlite.corrupt-1";
  writeStore(dir.path());
  testsupport::zeroBytes(file, 0, kPage);
  LogCapture log;
  {
    Store store(kName, dir.path());
    ASSERT_TRUE(store.recovery().has_value());
    EXPECT_TRUE(store.batch().set(keyOf(0), "played on").set("later", 7).commit());
  }
  testsupport::plantRaw(file, keyOf(1), std::string("{damaged"));
  for (int start = 0; start < 3; ++start) {
    Store store(kName, dir.path());
    EXPECT_FALSE(store.recovery().has_value()) << "start " << start;
    EXPECT_EQ(store.get(keyOf(0)), Value("played on"));
    EXPECT_EQ(store.get("later"), Value(7));
    EXPECT_TRUE(store.read(keyOf(1)).damaged());
  }
  EXPECT_FALSE(fs::exists(dir.path() / "vaqtrnHD.sqlite.corrupt-2"));

  fs::remove(file);
  { Store store(kName, dir.path()); }
  for (int start = 0; start < 3; ++start) {
    Store store(kName, dir.path());
    EXPECT_FALSE(store.recovery().has_value()) << "salvaged again at start " << start;
  }
  EXPECT_TRUE(fs::exists(aside));
  EXPECT_FALSE(fs::exists(dir.path() / "vaqtrnHD.sqlite.corrupt-2"));
}
// The career played on since an old salvage is damaged in its turn, and the
// start that sets it aside is killed before the salvage takes the store's
// name: the next start brings back the newest set-aside file, the career as
// it was last played, not the older one.
TEST(DamagedFileSalvage, AStartKilledMidSalvageBringsBackTheNewestSetAsideFile) {
  testing::TempDir dir;
  const fs::path file = dir.path() / "vaqtrnHD.sqlite";
  writeStore(dir.path());
  testsupport::zeroBytes(file, 0, kPage);
  LogCapture log;
  {
    Store store(kName, dir.path());
    ASSERT_TRUE(store.recovery().has_value());
    EXPECT_TRUE(store.batch().set(keyOf(0), "played on").commit());
  }
  testsupport::zeroBytes(file, 0, kPage);
  fs::rename(file, dir.path() / "vaqtrnHD.sqlite.corrupt-2");
  Store store(kName, dir.path());
  ASSERT_TRUE(store.recovery().has_value());
  EXPECT_EQ(store.recovery()->setAside, dir.path() / "vaqtrnHD.sqlite.corrupt-2");
  EXPECT_EQ(store.get(keyOf(0)), Value("played on"));
}

// Companions that SQLite leaves beside a damaged file (a journal that is
// not hot, a shared-memory file) go aside with it under its new name, so
// that none lies beside the salvage when it takes the store's name.
TEST(DamagedFileSalvage, TheCompanionsOfADamagedFileGoAsideWithIt) {
  testing::TempDir dir;
  const fs::path file = dir.path() / "vaqtrnHD.sqlite";
  const auto original = writeStore(dir.path());
  testsupport::zeroBytes(file, 0, kPage);
  const std::string companion(8192, '\0');
  for (const char* suffix : {"-journal", "-shm"}) std::ofstream(file.string() + suffix, std::ios::binary) << companion;
  LogCapture log;
  Store store(kName, dir.path());
  ASSERT_TRUE(store.recovery().has_value());
  EXPECT_TRUE(store.recovery()->written) << store.unwritable().value_or("");
  for (const auto& [key, bytes] : original)
    EXPECT_EQ(testsupport::rawValue(file, key), std::optional<testsupport::RawBytes>(bytes)) << key;
  for (const char* suffix : {"-journal", "-shm"}) {
    EXPECT_FALSE(fs::exists(file.string() + suffix)) << suffix;
    EXPECT_TRUE(testsupport::fileBytes(dir.path() / ("vaqtrnHD.sqlite.corrupt-1" + std::string(suffix))) == companion)
        << suffix;
  }
}

}  // namespace
}  // namespace platform
