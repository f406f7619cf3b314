#include "platform/store/sqlite_db.h"

#include <sqlite3.h>

namespace platform {

SqliteDb::Statement::Statement(Statement&& other) noexcept : stmt_(other.stmt_) { other.stmt_ = nullptr; }

SqliteDb::Statement::~Statement() { sqlite3_finalize(stmt_); }

bool SqliteDb::Statement::bind(int index, std::string_view text) {
  return sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
         SQLITE_OK;
}

int SqliteDb::Statement::step() { return sqlite3_step(stmt_); }

void SqliteDb::Statement::reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

std::optional<std::string_view> SqliteDb::Statement::text(int column) const {
  const unsigned char* chars = sqlite3_column_text(stmt_, column);
  if (!chars) return std::nullopt;
  return std::string_view(reinterpret_cast<const char*>(chars),
                          static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

SqliteDb::SqliteDb(const std::filesystem::path& file)
    : openCode_(sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)) {
  if (openCode_ == SQLITE_OK) sqlite3_busy_timeout(db_, 2000);
}

SqliteDb::~SqliteDb() { sqlite3_close_v2(db_); }

bool SqliteDb::exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

SqliteDb::Statement SqliteDb::prepare(const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) stmt = nullptr;
  return Statement(stmt);
}

std::optional<std::string> SqliteDb::queryText(const char* sql) {
  Statement query = prepare(sql);
  if (!query.valid() || query.step() != SQLITE_ROW) return std::nullopt;
  auto text = query.text(0);
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

bool SqliteDb::inTransaction() const { return db_ && !sqlite3_get_autocommit(db_); }

int SqliteDb::lastCode() const { return db_ ? sqlite3_errcode(db_) & 0xff : SQLITE_NOMEM; }

std::string SqliteDb::lastMessage() const { return db_ ? sqlite3_errmsg(db_) : "out of memory"; }

}  // namespace platform
