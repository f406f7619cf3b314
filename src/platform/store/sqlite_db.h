#pragma once
// A thin owner of one SQLite connection and its prepared statements, for the
// save store. Every statement takes its values through bound parameters.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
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
    // Binds text, or SQL NULL for nullopt.
    bool bindBytes(int index, const std::optional<std::string>& text);
    bool bindInt(int index, std::int64_t value);
    // One step: the SQLite result code (SQLITE_ROW, SQLITE_DONE or an error).
    int step();
    void reset();
    // Text of a column of the current row; nullopt for SQL NULL.
    std::optional<std::string_view> text(int column) const;
    std::int64_t integer(int column) const;

   private:
    friend class SqliteDb;
    Statement(SqliteDb* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    SqliteDb* db_;
    sqlite3_stmt* stmt_;
  };

  // Opens (creating when missing) the database file for reading and writing.
  explicit SqliteDb(const std::filesystem::path& file);
  // Reads the file as it lies on disk and never writes it, nor a journal
  // beside it: for a file that is no longer anyone's database.
  static std::unique_ptr<SqliteDb> openSetAside(const std::filesystem::path& file);
  // A read-only database held in memory, made from the bytes of a file.
  static std::unique_ptr<SqliteDb> openImage(std::string bytes);
  // A new, empty database held in memory.
  static std::unique_ptr<SqliteDb> openBlank();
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
  // The bytes of the database as a file would hold them; nullopt on failure.
  std::optional<std::string> serialize();
  // Stops any statement that runs for more than about `steps` virtual
  // machine steps in all, so that no file can keep a reader busy for long.
  void limitWork(std::int64_t steps);

  // Primary result code and message of the latest failed call, kept as the
  // call left them: statements finished after it do not reset them.
  int lastCode() const;
  std::string lastMessage() const;

  // Tests only: runs on every read-write connection just after it opens
  // (a pragma that makes it read-only or caps its size, say); empty to stop.
  static void setOpenHookForTests(std::function<void(SqliteDb&)> hook);

 private:
  SqliteDb(const char* uri, int flags);
  // Keeps the connection's current error as the latest failure; answers ok.
  bool noteFailure(bool ok);
  sqlite3* db_ = nullptr;
  int openCode_;
  int failureCode_ = 0;
  std::string failureMessage_ = "not an error";
  std::int64_t workLeft_ = 0;
};

}  // namespace platform
