#include "platform/store/salvage.h"

#include <sqlite3.h>

#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <system_error>

#include "platform/store/sqlite_db.h"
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

// A file whose header was lost: each usual page size tried with a standard
// header; the first under which the kv table shows.
std::unique_ptr<SqliteDb> openWithoutHeader(const fs::path& file, const std::string& bytes) {
  for (std::uint32_t pageSize : {4096u, 1024u, 2048u, 8192u, 16384u, 32768u, 65536u, 512u}) {
    if (bytes.size() < pageSize) continue;
    std::string image = bytes.substr(0, bytes.size() / pageSize * pageSize);
    writeStandardHeader(image, pageSize);
    auto db = guarded(SqliteDb::openImage(std::move(image)));
    if (db && hasKvTable(*db)) {
      debugLog("store salvage: ", file, " has no database header; read with one for pages of ", pageSize, " bytes");
      return db;
    }
  }
  return nullptr;
}

// The page size a database header gives; 0 when it gives none.
std::uint32_t pageSizeOf(const std::string& bytes) {
  if (bytes.size() < kHeaderBytes) return 0;
  const std::uint32_t raw = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[16])) << 8 |
                            static_cast<unsigned char>(bytes[17]);
  const std::uint32_t size = raw == 1 ? 65536 : raw;
  return size >= 512 && (size & (size - 1)) == 0 ? size : 0;
}

// The file is read from a copy in memory. A cut-off last page is left out
// (SQLite would read its missing part as zeros and hand back rows with
// zeros in them), and a lost header is replaced.
std::unique_ptr<SqliteDb> openForSalvage(const fs::path& file) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(file, ec);
  if (ec) return nullptr;
  if (size > kMaxSalvageImageBytes) {
    auto db = hasMagic(readBytes(file, kHeaderBytes)) ? guarded(SqliteDb::openSetAside(file)) : nullptr;
    return db && hasKvTable(*db) ? std::move(db) : nullptr;
  }
  std::string bytes = readBytes(file, static_cast<std::size_t>(size));
  if (!hasMagic(bytes)) return openWithoutHeader(file, bytes);
  if (const std::uint32_t pageSize = pageSizeOf(bytes)) bytes.resize(bytes.size() / pageSize * pageSize);
  auto db = guarded(SqliteDb::openImage(std::move(bytes)));
  return db && hasKvTable(*db) ? std::move(db) : nullptr;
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
    if (code != SQLITE_ROW || !lookup.text(0)) {
      ++out.unreadableRows;
      continue;
    }
    out.damaged.push_back({std::string(*lookup.text(0)), bytesOf(lookup, 1), std::string(lookup.text(2).value_or(""))});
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
