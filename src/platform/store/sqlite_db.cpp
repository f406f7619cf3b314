/*
 * Wraps one SQLite connection and the statements prepared on it, so that callers deal in bools,
 * result codes and optionals. Opening, running and binding calls pass their outcome through
 * noteFailure, which saves the code and message at once; a caller may therefore finish statements
 * or roll back before it asks lastCode. A Statement keeps a pointer to the SqliteDb that prepared
 * it and reports failures there, so it must not be used after that object is gone.
 */
#include "platform/store/sqlite_db.h"

#include <sqlite3.h>

#include <cctype>
#include <cstring>

namespace platform {

namespace {

std::function<void(SqliteDb&)>& openHook() {
  static std::function<void(SqliteDb&)> hook;
  return hook;
}

constexpr int kWorkCheckInterval = 1000;  // virtual machine steps between checks

// A file URI for the path: every byte outside the unreserved set and "/"
// percent-encoded, so that "?", "#" and "%" in a folder name stay part of it.
std::string fileUri(const std::filesystem::path& file) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : file.string()) {
    if (std::isalnum(c) || std::strchr("/-._~", c)) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      // The high half of the byte comes first: "?" is 0x3F and becomes "%3F".
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri;
}

}  // namespace

// The source gives up its handle, so that only one of the two destructors finalizes it; finalizing
// null does nothing.
SqliteDb::Statement::Statement(Statement&& other) noexcept : db_(other.db_), stmt_(other.stmt_) {
  other.stmt_ = nullptr;
}

SqliteDb::Statement::~Statement() { sqlite3_finalize(stmt_); }

// SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go away before step().
bool SqliteDb::Statement::bind(int index, std::string_view text) {
  return db_->noteFailure(
      sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) == SQLITE_OK);
}

bool SqliteDb::Statement::bindBytes(int index, const std::optional<std::string>& text) {
  return text ? bind(index, std::string_view(*text)) : db_->noteFailure(sqlite3_bind_null(stmt_, index) == SQLITE_OK);
}

bool SqliteDb::Statement::bindInt(int index, std::int64_t value) {
  return db_->noteFailure(sqlite3_bind_int64(stmt_, index, value) == SQLITE_OK);
}

int SqliteDb::Statement::step() {
  const int code = sqlite3_step(stmt_);
  db_->noteFailure(code == SQLITE_ROW || code == SQLITE_DONE);
  return code;
}

// Resetting alone would keep the old parameters; clearing them makes any that is not bound again
// read as NULL.
void SqliteDb::Statement::reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

// The view points into SQLite's memory and lasts only until the statement is stepped, reset or
// finalized. The text is fetched before its length, since fetching may convert the value and
// change its byte count.
std::optional<std::string_view> SqliteDb::Statement::text(int column) const {
  const unsigned char* chars = sqlite3_column_text(stmt_, column);
  if (!chars) return std::nullopt;
  return std::string_view(reinterpret_cast<const char*>(chars),
                          static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

std::int64_t SqliteDb::Statement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

SqliteDb::SqliteDb(const std::filesystem::path& file)
    : SqliteDb(file.c_str(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) {
  if (openCode_ == SQLITE_OK && openHook()) openHook()(*this);
}

// db_ is declared before openCode_, so its null initializer runs before sqlite3_open_v2 stores the
// handle; the other order would wipe it.
SqliteDb::SqliteDb(const char* uri, int flags) : openCode_(sqlite3_open_v2(uri, &db_, flags, nullptr)) {
  if (noteFailure(openCode_ == SQLITE_OK)) sqlite3_busy_timeout(db_, 2000);
}

std::unique_ptr<SqliteDb> SqliteDb::openSetAside(const std::filesystem::path& file) {
  // immutable: no locks, no journal, no changes; the file is read as it is.
  const std::string uri = fileUri(file) + "?mode=ro&immutable=1";
  return std::unique_ptr<SqliteDb>(new SqliteDb(uri.c_str(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI));
}

std::unique_ptr<SqliteDb> SqliteDb::openImage(std::string bytes) {
  std::unique_ptr<SqliteDb> db(new SqliteDb(":memory:", SQLITE_OPEN_READWRITE));
  if (db->openCode_ != SQLITE_OK) return db;
  const auto size = static_cast<sqlite3_int64>(bytes.size());
  auto* buffer = static_cast<unsigned char*>(sqlite3_malloc64(static_cast<sqlite3_uint64>(bytes.size())));
  if (!buffer) {
    db->openCode_ = SQLITE_NOMEM;
    return db;
  }
  std::memcpy(buffer, bytes.data(), bytes.size());
  // FREEONCLOSE hands the buffer to SQLite, which frees it even when this call fails.
  db->openCode_ = sqlite3_deserialize(db->db_, "main", buffer, size, size,
                                      SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
  return db;
}

std::unique_ptr<SqliteDb> SqliteDb::openBlank() {
  return std::unique_ptr<SqliteDb>(new SqliteDb(":memory:", SQLITE_OPEN_READWRITE));
}

std::optional<std::string> SqliteDb::serialize() {
  sqlite3_int64 size = 0;
  unsigned char* bytes = sqlite3_serialize(db_, "main", &size, 0);
  if (!bytes) return std::nullopt;
  std::string out(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
  sqlite3_free(bytes);
  return out;
}

SqliteDb::~SqliteDb() { sqlite3_close_v2(db_); }

bool SqliteDb::exec(const char* sql) {
  return noteFailure(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK);
}

SqliteDb::Statement SqliteDb::prepare(const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  if (!noteFailure(sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) == SQLITE_OK)) stmt = nullptr;
  return Statement(this, stmt);
}

// The text is copied out before the query is finalized. A failure, no row and SQL NULL all give
// nullopt.
std::optional<std::string> SqliteDb::queryText(const char* sql) {
  Statement query = prepare(sql);
  if (!query.valid() || query.step() != SQLITE_ROW) return std::nullopt;
  auto text = query.text(0);
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

bool SqliteDb::inTransaction() const { return db_ && !sqlite3_get_autocommit(db_); }

// The budget is shared by all statements on the connection and is not refilled between them. With
// 2500 steps workLeft_ starts at 2; the checks take it to 1, 0 and -1, and the third one
// interrupts, near step 3000.
void SqliteDb::limitWork(std::int64_t steps) {
  workLeft_ = steps / kWorkCheckInterval;
  sqlite3_progress_handler(
      db_, kWorkCheckInterval,
      [](void* left) { return --*static_cast<std::int64_t*>(left) < 0 ? 1 : 0; }, &workLeft_);
}

bool SqliteDb::noteFailure(bool ok) {
  if (!ok && db_) {
    // The low byte is the primary code: SQLITE_IOERR_READ, 266, becomes SQLITE_IOERR, 10, which
    // callers can compare directly.
    failureCode_ = sqlite3_errcode(db_) & 0xff;
    failureMessage_ = sqlite3_errmsg(db_);
  }
  return ok;
}

int SqliteDb::lastCode() const { return db_ ? failureCode_ : SQLITE_NOMEM; }

std::string SqliteDb::lastMessage() const { return db_ ? failureMessage_ : "out of memory"; }

void SqliteDb::setOpenHookForTests(std::function<void(SqliteDb&)> hook) { openHook() = std::move(hook); }

}  // namespace platform
