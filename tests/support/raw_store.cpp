/*
 * Reads and writes a SQLite file directly, with a new connection for each call that closes before
 * the call returns. A call prepares one statement, steps through it, copies the columns out and
 * finalizes it. SQL errors are reported through EXPECT, so the test fails but the code goes on,
 * and the row loops have to cope with a null statement.
 */
#include "support/raw_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace testsupport {

namespace {

// Statements must be finalized before this goes out of scope, because sqlite3_close refuses to
// close a connection that still has some.
class Connection {
 public:
  explicit Connection(const std::filesystem::path& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK) << file;
    // Waits up to two seconds for another connection's lock before giving up.
    sqlite3_busy_timeout(db_, 2000);
  }
  ~Connection() { sqlite3_close(db_); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  sqlite3_stmt* prepare(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db_);
    return stmt;
  }
  void exec(const char* sql) { EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }

 private:
  sqlite3* db_ = nullptr;
};

void bindText(sqlite3_stmt* stmt, int index, const std::string& text) {
  // Passing the length keeps zero bytes inside the text, where a C string would end; SQLite makes
  // its own copy.
  sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

RawBytes columnBytes(sqlite3_stmt* stmt, int column) {
  if (sqlite3_column_type(stmt, column) == SQLITE_NULL) return std::nullopt;
  // SQLite answers a null pointer for a value of length zero, so "" stands in and an empty value
  // stays distinct from NULL.
  const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, column));
  return std::string(data ? data : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}

}  // namespace

void plantRaw(const std::filesystem::path& file, const std::string& key, const RawBytes& bytes) {
  Connection db(file);
  db.exec("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT)");
  sqlite3_stmt* stmt = db.prepare("INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)");
  bindText(stmt, 1, key);
  // A parameter left unbound is NULL, which is how nullopt gets stored.
  if (bytes) bindText(stmt, 2, *bytes);
  EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
  sqlite3_finalize(stmt);
}

std::optional<RawBytes> rawValue(const std::filesystem::path& file, const std::string& key) {
  Connection db(file);
  sqlite3_stmt* stmt = db.prepare("SELECT value FROM kv WHERE key = ?1");
  bindText(stmt, 1, key);
  std::optional<RawBytes> out;
  // A row holding NULL still fills the outer optional, with an empty inner one; only a missing row
  // leaves the outer one empty.
  if (sqlite3_step(stmt) == SQLITE_ROW) out = columnBytes(stmt, 0);
  sqlite3_finalize(stmt);
  return out;
}

std::vector<SetAsideRow> setAsideRows(const std::filesystem::path& file) {
  Connection db(file);
  std::vector<SetAsideRow> rows;
  sqlite3_stmt* stmt = db.prepare("SELECT key, bytes, at FROM damaged ORDER BY rowid");
  while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
    const auto* at = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
    // The pointers SQLite gives last only until the next step, so the row takes copies.
    rows.push_back({reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), columnBytes(stmt, 1), at ? at : ""});
  }
  sqlite3_finalize(stmt);
  return rows;
}

void execSql(const std::filesystem::path& file, const std::string& sql) {
  Connection db(file);
  // May hold several statements separated by semicolons; they run in order up to the first that
  // fails.
  db.exec(sql.c_str());
}

std::vector<std::string> firstColumn(const std::filesystem::path& file, const std::string& query) {
  Connection db(file);
  std::vector<std::string> out;
  sqlite3_stmt* stmt = db.prepare(query.c_str());
  while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    out.emplace_back(text ? text : "");
  }
  sqlite3_finalize(stmt);
  return out;
}

}  // namespace testsupport
