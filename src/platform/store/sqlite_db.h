#pragma once
// A thin owner of one SQLite connection and its prepared statements, for the
// save store. Every statement takes its values through bound parameters.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqliteDb {
 public:
  class Statement {
   public:
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;
    ~Statement();

    bool valid() const { return stmt_ != nullptr; }
    // Binds text to the 1-based parameter; false on failure.
    bool bind(int index, std::string_view text);
    // One step: the SQLite result code (SQLITE_ROW, SQLITE_DONE or an error).
    int step();
    void reset();
    // Text of a column of the current row; nullopt for SQL NULL.
    std::optional<std::string_view> text(int column) const;

   private:
    friend class SqliteDb;
    explicit Statement(sqlite3_stmt* stmt) : stmt_(stmt) {}
    sqlite3_stmt* stmt_;
  };

  // Opens (creating when missing) the database file for reading and writing.
  explicit SqliteDb(const std::filesystem::path& file);
  ~SqliteDb();
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;

  // Result code of the open: SQLITE_OK when the connection is usable.
  int openCode() const { return openCode_; }
  // Runs SQL that takes no parameters; false on failure.
  bool exec(const char* sql);
  // An invalid statement (and lastCode() set) on failure.
  Statement prepare(const char* sql);
  // The first column of the first row of a parameterless query.
  std::optional<std::string> queryText(const char* sql);
  bool inTransaction() const;

  // Primary result code and message of the latest failed call.
  int lastCode() const;
  std::string lastMessage() const;

 private:
  sqlite3* db_ = nullptr;
  int openCode_;
};

}  // namespace platform
