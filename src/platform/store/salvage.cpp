#include "platform/store/salvage.h"

#include <sqlite3.h>

#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/store/sqlite_db.h"
#include "platform/store/store_schema.h"
#include "platform/system/log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[] = "SQLite format 3";  // with its NUL, the first 16 bytes of every database
constexpr std::size_t kHeaderBytes = 100;
// Enough for a store many times the game's size; a file that needs more is
// not a store.
constexpr std::int64_t kWorkSteps = 200'000'000;
constexpr std::size_t kMostRows = 100'000;

std::string readBytes(const fs::path& file, std::size_t most) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes(most, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(most));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

bool hasMagic(const std::string& bytes) { return bytes.size() >= 16 && std::memcmp(bytes.data(), kMagic, 16) == 0; }

void putBig(std::string& bytes, std::size_t at, std::uint32_t value, int width) {
  for (int i = width - 1; i >= 0; --i, value >>= 8)
    bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value & 0xff);
}

// The database header as SQLite writes it for a plain UTF-8 database as
// long as the image, in pages of `pageSize` bytes, with no free-page list.
void writeStandardHeader(std::string& image, std::uint32_t pageSize) {
  std::memset(image.data(), 0, kHeaderBytes);
  std::memcpy(image.data(), kMagic, 16);
  putBig(image, 16, pageSize == 65536 ? 1 : pageSize, 2);
  image[18] = image[19] = 1;                      // rollback journal
  image[21] = 64, image[22] = 32, image[23] = 32;  // payload fractions
  putBig(image, 24, 1, 4);                         // change counter
  putBig(image, 28, static_cast<std::uint32_t>(image.size() / pageSize), 4);
  putBig(image, 40, 1, 4);  // schema cookie
  putBig(image, 44, 4, 4);  // schema format
  putBig(image, 56, 1, 4);  // UTF-8
  putBig(image, 92, 1, 4);  // the page count is valid for change 1
  putBig(image, 96, SQLITE_VERSION_NUMBER, 4);
}

bool hasKvTable(SqliteDb& db) { return kvKind(db) == std::optional<std::string>("table"); }

std::unique_ptr<SqliteDb> guarded(std::unique_ptr<SqliteDb> db) {
  if (!db || db->openCode() != SQLITE_OK) return nullptr;
  db->limitWork(kWorkSteps);
  // The file is not trusted: no functions from its schema run, and each
  // cell is checked against its page before it is read.
  db->exec("PRAGMA trusted_schema=OFF");
  db->exec("PRAGMA cell_size_check=ON");
  // A cut-off file says it has more pages than it holds; with this flag
  // SQLite reads the pages that are there instead of refusing the whole file
  // (the connection cannot write, so nothing else changes).
  db->exec("PRAGMA writable_schema=ON");
  return db;
}

// The page size a database header gives; 0 when it gives none.
std::uint32_t pageSizeOf(const std::string& bytes) {
  if (!hasMagic(bytes) || bytes.size() < kHeaderBytes) return 0;
  const std::uint32_t raw = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[16])) << 8 |
                            static_cast<unsigned char>(bytes[17]);
  const std::uint32_t size = raw == 1 ? 65536 : raw;
  return size >= 512 && (size & (size - 1)) == 0 ? size : 0;
}

std::uint32_t bigAt(const std::string& bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = 0; i < width; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

// Whether page `number` (from 1) of pages of `pageSize` bytes opens with the
// header of a b-tree page of a table (or of an index), its cell pointers and
// its cell area inside the page.
bool isBtreePage(const std::string& bytes, std::uint32_t pageSize, std::uint32_t number, bool table) {
  const std::size_t at = std::size_t{number - 1} * pageSize;
  if (bytes.size() < at + pageSize) return false;
  const unsigned char type = static_cast<unsigned char>(bytes[at]);
  const bool interior = type == (table ? 0x05 : 0x02);
  if (!interior && type != (table ? 0x0D : 0x0A)) return false;
  const std::uint32_t headerBytes = interior ? 12 : 8;
  const std::uint32_t freeBlock = bigAt(bytes, at + 1, 2);
  const std::uint32_t cells = bigAt(bytes, at + 3, 2);
  std::uint32_t cellArea = bigAt(bytes, at + 5, 2);
  if (cellArea == 0) cellArea = 65536;
  return cellArea <= pageSize && cellArea >= headerBytes + 2 * cells && (freeBlock == 0 || freeBlock < pageSize);
}

bool isZeroedPage(const std::string& bytes, std::uint32_t pageSize, std::uint32_t number) {
  const std::size_t at = std::size_t{number - 1} * pageSize;
  return bytes.size() >= at + pageSize &&
         bytes.find_first_not_of('\0', at) >= at + pageSize;
}

// The store makes kv first and its side table next: with pages of the right
// size, page 2 is the root of a table and page 3 of an index (or lost too:
// the rows are then read without their key index).
bool storeRootsFit(const std::string& bytes, std::uint32_t pageSize) {
  return isBtreePage(bytes, pageSize, 2, true) &&
         (isBtreePage(bytes, pageSize, 3, false) || isZeroedPage(bytes, pageSize, 3));
}

// The first page of a new store with pages of `pageSize` bytes, for a file
// of `pages` pages: the header and the schema of its tables, made as the
// store makes them (the side table only when page 4 can be its root).
std::optional<std::string> newFirstPage(std::uint32_t pageSize, std::uint32_t pages, bool withSideTable) {
  auto db = SqliteDb::openBlank();
  const std::string setSize = "PRAGMA page_size=" + std::to_string(pageSize);
  if (db->openCode() != SQLITE_OK || !db->exec(setSize.c_str()) || !db->exec(storeschema::kMakeKv)) return std::nullopt;
  if (withSideTable && !db->exec(storeschema::kMakeDamaged)) return std::nullopt;
  std::optional<std::string> image = db->serialize();
  if (!image || image->size() < pageSize) return std::nullopt;
  image->resize(pageSize);
  putBig(*image, 28, pages, 4);
  return image;
}

std::string wholePages(const std::string& bytes, std::uint32_t pageSize) {
  return bytes.substr(0, bytes.size() / pageSize * pageSize);
}

std::unique_ptr<SqliteDb> openWithKv(std::string image) {
  auto db = guarded(SqliteDb::openImage(std::move(image)));
  return db && hasKvTable(*db) ? std::move(db) : nullptr;
}

// A file whose first page cannot be read (its header lost, the page zeroed
// or overwritten), tried for each usual page size, the header's first:
// with a standard header in place of a lost one, which keeps the schema
// when only the header was lost; then, where the later pages fit a store of
// that size, with a new store's first page in place of the whole page.
std::unique_ptr<SqliteDb> openWithoutFirstPage(const fs::path& file, const std::string& bytes) {
  std::vector<std::uint32_t> sizes = {4096u, 1024u, 2048u, 8192u, 16384u, 32768u, 65536u, 512u};
  const std::uint32_t fromHeader = pageSizeOf(bytes);
  if (fromHeader) sizes.insert(sizes.begin(), fromHeader);
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const std::uint32_t pageSize = sizes[i];
    if (bytes.size() < pageSize || (i > 0 && pageSize == fromHeader)) continue;
    std::string image = wholePages(bytes, pageSize);
    if (pageSize != fromHeader) {
      std::string withHeader = image;
      writeStandardHeader(withHeader, pageSize);
      if (auto db = openWithKv(std::move(withHeader))) {
        debugLog("store salvage: ", file, " has no database header; read with one for pages of ", pageSize, " bytes");
        return db;
      }
    }
    if (!storeRootsFit(bytes, pageSize)) continue;
    const auto pages = static_cast<std::uint32_t>(image.size() / pageSize);
    const auto first = newFirstPage(pageSize, pages, isBtreePage(bytes, pageSize, 4, true));
    if (!first) continue;
    image.replace(0, pageSize, *first);
    if (auto db = openWithKv(std::move(image))) {
      debugLog("store salvage: the first page of ", file, " cannot be read; read with a new store's first page for pages of ",
               pageSize, " bytes");
      return db;
    }
  }
  return nullptr;
}

// The file is read from a copy in memory. A cut-off last page is left out
// (SQLite would read its missing part as zeros and hand back rows with
// zeros in them), and a first page that cannot be read is replaced.
std::unique_ptr<SqliteDb> openForSalvage(const fs::path& file) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(file, ec);
  if (ec) return nullptr;
  if (size > kMaxSalvageImageBytes) {
    auto db = hasMagic(readBytes(file, kHeaderBytes)) ? guarded(SqliteDb::openSetAside(file)) : nullptr;
    return db && hasKvTable(*db) ? std::move(db) : nullptr;
  }
  const std::string bytes = readBytes(file, static_cast<std::size_t>(size));
  if (const std::uint32_t pageSize = pageSizeOf(bytes))
    if (auto db = openWithKv(wholePages(bytes, pageSize))) return db;
  return openWithoutFirstPage(file, bytes);
}

// The row IDs that scans reach before they meet damage, from both ends, so
// that rows behind a damaged page are still found from the other side;
// with the key where a scan of the key index gives it.
using Reachable = std::map<std::int64_t, std::optional<std::string>>;

Reachable reachableRows(SqliteDb& db, std::initializer_list<const char*> scans) {
  Reachable rows;
  for (const char* sql : scans) {
    auto scan = db.prepare(sql);
    while (scan.valid() && rows.size() < kMostRows && scan.step() == SQLITE_ROW) {
      auto& key = rows[scan.integer(0)];
      if (const auto text = scan.text(1); text && !key) key = std::string(*text);
    }
  }
  return rows;
}

std::optional<std::string> bytesOf(const SqliteDb::Statement& row, int column) {
  const auto text = row.text(column);
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

// The key of a row whose value cannot be read: from the row itself when its
// start is readable, else from the key index.
std::optional<std::string> keyOfLostRow(SqliteDb::Statement& keyLookup, std::int64_t rowid,
                                        const std::optional<std::string>& fromIndex) {
  keyLookup.reset();
  keyLookup.bindInt(1, rowid);
  if (keyLookup.step() == SQLITE_ROW && keyLookup.text(0)) return std::string(*keyLookup.text(0));
  return fromIndex;
}

void readValues(SqliteDb& db, Salvage& out) {
  const Reachable rows = reachableRows(
      db, {"SELECT rowid FROM kv ORDER BY rowid", "SELECT rowid FROM kv ORDER BY rowid DESC",
           "SELECT rowid, key FROM kv ORDER BY key", "SELECT rowid, key FROM kv ORDER BY key DESC"});
  auto lookup = db.prepare("SELECT key, value FROM kv WHERE rowid = ?1");
  auto keyLookup = db.prepare("SELECT key FROM kv WHERE rowid = ?1");
  if (!lookup.valid() || !keyLookup.valid()) return;
  for (const auto& [rowid, indexKey] : rows) {
    lookup.reset();
    lookup.bindInt(1, rowid);
    const int code = lookup.step();
    if (code == SQLITE_DONE) continue;
    if (code == SQLITE_ROW && lookup.text(0)) {
      out.values.push_back({std::string(*lookup.text(0)), bytesOf(lookup, 1)});
    } else if (auto key = keyOfLostRow(keyLookup, rowid, indexKey)) {
      out.values.push_back({std::move(*key), std::nullopt, true});
    } else {
      ++out.unreadableRows;
    }
  }
}

void readSetAside(SqliteDb& db, Salvage& out) {
  const Reachable rows =
      reachableRows(db, {"SELECT rowid FROM damaged ORDER BY rowid", "SELECT rowid FROM damaged ORDER BY rowid DESC"});
  auto lookup = db.prepare("SELECT key, bytes, at FROM damaged WHERE rowid = ?1");
  if (!lookup.valid()) return;
  for (const auto& entry : rows) {
    lookup.reset();
    lookup.bindInt(1, entry.first);
    const int code = lookup.step();
    if (code == SQLITE_DONE) continue;
    // Every row of the side table has its key and its time; a row without
    // them belongs to another table (a page that a new first page took for
    // the side table's root).
    if (code != SQLITE_ROW || !lookup.text(0) || !lookup.text(2)) {
      ++out.unreadableRows;
      continue;
    }
    out.damaged.push_back({std::string(*lookup.text(0)), bytesOf(lookup, 1), std::string(*lookup.text(2))});
  }
}

}  // namespace

Salvage salvageStoreFile(const fs::path& file) {
  Salvage out;
  auto db = openForSalvage(file);
  if (!db) {
    debugLog("store salvage: nothing in ", file, " reads as a store");
    return out;
  }
  readValues(*db, out);
  readSetAside(*db, out);
  std::size_t lost = 0;
  for (const auto& value : out.values) lost += value.lost;
  debugLog("store salvage: ", out.values.size(), " values (", lost, " of them lost but for their key) and ",
           out.damaged.size(), " set-aside values read from ", file, "; ", out.unreadableRows,
           " rows could not be read at all");
  return out;
}

std::optional<std::string> kvKind(SqliteDb& db) {
  return db.queryText("SELECT type FROM sqlite_schema WHERE name = 'kv'");
}

}  // namespace platform
