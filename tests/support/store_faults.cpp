/*
 * Makes a store's database unwritable in several ways, and damages or replaces database files.
 * Each maker in the table answers a MadeFault: its holder keeps the fault in force and undoes it
 * when the last copy goes, while a null holder comes with the reason to skip. The faults act at
 * different levels: mounts or permissions, SQLite settings applied as a connection opens, or a
 * lock held by a second connection.
 */
#include "support/store_faults.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>

#include "platform/store/sqlite_db.h"
#include "platform/system/random.h"
#include "support/fs_faults.h"

namespace testsupport {

namespace fs = std::filesystem;

namespace {

// While alive, every store connection runs `sql` as it opens.
class ConnectionPragma {
 public:
  explicit ConnectionPragma(std::string sql) {
    platform::SqliteDb::setOpenHookForTests(
        [sql = std::move(sql)](platform::SqliteDb& db) { ASSERT_TRUE(db.exec(sql.c_str())) << sql; });
  }
  // Clears the hook whoever set it, so two of these must not overlap.
  ~ConnectionPragma() { platform::SqliteDb::setOpenHookForTests(nullptr); }
};

MadeFault readOnly(const fs::path& path, const fs::path& keepWritable = {}) {
  // Shared ownership lets copies of the MadeFault be passed around while the path stays read-only.
  auto fault = std::make_shared<ReadOnly>(path, keepWritable);
  if (!fault->made()) return {nullptr, "cannot make " + path.string() + " read-only here"};
  return {fault, ""};
}

MadeFault fullDisk(const fs::path& dir) {
  // The store was made on the real disk; it is copied onto a 96 KiB tmpfs
  // mounted over its folder, which is then filled.
  const std::string bytes = fileBytes(dir / "vaqtrnHD.sqlite");
  // The mount hides the folder's real contents, which is why the bytes were read first. When the
  // holder goes, the original file shows again, unchanged.
  auto disk = std::make_shared<SmallDisk>(dir, 96 * 1024);
  if (!disk->mounted()) return {nullptr, "cannot mount a tmpfs here"};
  // The temporary stream closes at the end of this statement, so the copy is complete before fill
  // takes the remaining room.
  std::ofstream(dir / "vaqtrnHD.sqlite", std::ios::binary) << bytes;
  disk->fill();
  return {disk, ""};
}

MadeFault pageCap(const fs::path& dir) {
  // Counts pages of 4096 bytes: a file of 20480 bytes is capped at 5 pages. The database then
  // cannot grow, though a write that fits into its existing pages can still succeed.
  const auto pages = fs::file_size(dir / "vaqtrnHD.sqlite") / 4096;
  return {std::make_shared<ConnectionPragma>("PRAGMA max_page_count=" + std::to_string(pages)), ""};
}

MadeFault readOnlyFileAndFolder(const fs::path& dir) {
  // The file comes first and the folder second, and they are undone the other way round: the
  // folder's mount covers the file's, and must be gone before the file's path leads to its own
  // mount again.
  MadeFault file = readOnly(dir / "vaqtrnHD.sqlite");
  MadeFault folder = readOnly(dir);
  // A part that worked has an empty skip text, so joining them gives just the reasons that apply.
  if (!file.holder || !folder.holder) return {nullptr, file.skip + folder.skip};
  return {std::make_shared<std::pair<MadeFault, MadeFault>>(file, folder), ""};
}

MadeFault writeLock(const fs::path& dir) {
  auto lock = std::make_shared<WriteLock>();
  if (!lock->take(dir / "vaqtrnHD.sqlite")) return {nullptr, "cannot take the write lock"};
  return {lock, ""};
}

}  // namespace

const std::vector<StoreFault>& unwritableStoreFaults() {
  // Built once and never changed, so the pointers that unwritableStoreCases takes to its elements
  // stay valid.
  static const std::vector<StoreFault> faults = {
      {"FullDisk", "the disk is full", fullDisk},
      {"PageCapReached", "the disk is full", pageCap},
      {"ReadOnlyFile", "the file or its folder is read-only",
       [](const fs::path& dir) { return readOnly(dir / "vaqtrnHD.sqlite"); }},
      {"ReadOnlyFolder", "the file or its folder is read-only",
       [](const fs::path& dir) { return readOnly(dir, dir / "vaqtrnHD.sqlite"); }},
      {"ReadOnlyFileAndFolder", "the file or its folder is read-only", readOnlyFileAndFolder},
      {"ReadOnlyConnection", "the file or its folder is read-only",
       [](const fs::path&) -> MadeFault { return {std::make_shared<ConnectionPragma>("PRAGMA query_only=ON"), ""}; }},
      {"WriteLockThatDoesNotClear", "another program holds a write lock on it", writeLock},
  };
  return faults;
}

std::vector<UnwritableStoreCase> unwritableStoreCases() {
  std::vector<UnwritableStoreCase> out;
  for (const auto& fault : unwritableStoreFaults())
    for (bool sideTable : {true, false}) out.push_back({&fault, sideTable});
  return out;
}

std::string caseName(const UnwritableStoreCase& c) {
  // Gives names such as "FullDisk_WithSideTable", made of letters and underscores only, as
  // GoogleTest requires for parameter names.
  return std::string(c.fault->name) + (c.sideTable ? "_WithSideTable" : "_WithoutSideTable");
}

bool WriteLock::take(const fs::path& file) {
  // Lets go of a lock held from an earlier call, whose connection would otherwise be lost.
  release();
  // BEGIN IMMEDIATE takes the write lock right away, where a plain BEGIN would wait for the first
  // write.
  if (sqlite3_open(file.c_str(), &db_) == SQLITE_OK &&
      sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK)
    return true;
  // sqlite3_open usually gives a handle even when it fails, and that has to be closed as well.
  release();
  return false;
}

void WriteLock::release() {
  // A null db_ means nothing is held, so releasing twice does no harm.
  if (!db_) return;
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(db_);
  db_ = nullptr;
}

void dropSideTable(const fs::path& file) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  // VACUUM gives the freed page back, as a file that never had the table.
  EXPECT_EQ(sqlite3_exec(db, "DROP TABLE damaged; VACUUM", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

void writeForeignSchema(const std::filesystem::path& file) {
  // An existing kv table would make the CREATE fail. The new one has columns name and data in
  // place of the key and value that plantRaw uses.
  std::filesystem::remove(file);
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE kv(name TEXT, data BLOB); INSERT INTO kv VALUES('jqian', '9')", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

// Opening truncates the file, so shorter bytes leave no tail of the old contents.
void overwriteFile(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

void zeroBytes(const fs::path& file, std::size_t at, std::size_t count) {
  std::string bytes = fileBytes(file);
  // The range must lie within the file, as fill_n checks no bounds; the length stays the same.
  std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), count, '\0');
  overwriteFile(file, bytes);
}

void writeRandomBytes(const std::filesystem::path& file, std::uint64_t seed, std::size_t at, std::size_t count) {
  platform::Random random(seed);
  std::string bytes = fileBytes(file);
  // Cuts the range at the end of the file: with 100 bytes, at 90 and count 20, end is 100.
  // Starting at 120 leaves an empty range, and the file keeps its bytes.
  const std::size_t end = at + std::min(count, bytes.size() - std::min(at, bytes.size()));
  for (std::size_t i = at; i < end; ++i) bytes[i] = static_cast<char>(static_cast<unsigned char>(random.uniform() * 256));
  overwriteFile(file, bytes);
}

}  // namespace testsupport
