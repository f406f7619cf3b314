/*
 * Keeps the ladder in one SQLite table, with 25 team values and two totals per name. A
 * registration starts with create, which stores the first group; each setGroup adds a group and
 * its bit until all five are in. From then on setGroup no longer touches the row, and row,
 * leaders, replaceTeam and setTotals can find it. An unfinished row whose last call is too old
 * takes no more groups and gives way to the next create for its name.
 */
#include "ladder_db.h"

#include <sqlite3.h>

#include <stdexcept>

namespace ladder {

namespace {

void execOn(sqlite3* db, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    // SQLite allocated the message, so it is copied and then freed before the throw.
    std::string why = message ? message : "unknown error";
    sqlite3_free(message);
    throw std::runtime_error("ladder db: " + why);
  }
}

// A write transaction that is rolled back unless committed. IMMEDIATE takes
// the write lock at once, so what it reads holds until it commits.
class Transaction {
 public:
  // When BEGIN fails the constructor throws and the destructor does not run, so no ROLLBACK is
  // sent for a transaction that never opened.
  explicit Transaction(sqlite3* db) : db_(db) { execOn(db_, "BEGIN IMMEDIATE"); }
  ~Transaction() {
    // The result is ignored because this may run while an exception unwinds, when a second throw
    // would end the process.
    if (!committed_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void commit() {
    execOn(db_, "COMMIT");
    // Set only after COMMIT has succeeded; when it throws, the destructor still rolls back.
    committed_ = true;
  }

 private:
  sqlite3* db_;
  bool committed_ = false;
};

// Milliseconds since the epoch: the time of a registration's last call,
// which outlives a restart of the server.
std::int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Indexed by the value of Group. The prefixes name columns in databases already written, so
// changing one, or their order, would miss or mix up stored values.
constexpr const char* kGroupPrefix[] = {"id", "xl", "fq", "wl", "hj"};

// The stages column holds one bit per group a row has received (bit g for
// Group g); a registration is whole when all five are in. Rows written before
// the column existed count as registered.
constexpr int kRegistered = 31;
// Group values 0 to 4 give 1, 2, 4, 8 and 16, which add up to 31.
int stageBit(Group g) { return 1 << static_cast<int>(g); }

std::string groupColumns(Group g) {
  std::string cols;
  for (int i = 1; i <= 5; ++i) cols += std::string(i > 1 ? "," : "") + kGroupPrefix[static_cast<int>(g)] + std::to_string(i);
  return cols;
}

std::string allTeamColumns() {
  std::string cols;
  for (int g = 0; g < 5; ++g) cols += (g ? "," : "") + groupColumns(static_cast<Group>(g));
  return cols;
}

// "col1=?,col2=?,…" for the columns of the groups from `first` to the last.
std::string assignments(Group first, Group last) {
  std::string sets;
  for (int g = static_cast<int>(first); g <= static_cast<int>(last); ++g)
    for (int i = 1; i <= 5; ++i) sets += std::string(sets.empty() ? "" : ",") + kGroupPrefix[g] + std::to_string(i) + "=?";
  return sets;
}

// Column 0 is the name, 1 to 25 the team values, 26 and 27 the totals; readRow relies on this
// order. The text ends in its WHERE clause, so callers can append an AND condition or an ORDER BY.
// kRegistered is written out, not bound, which leaves parameter 1 to the caller.
const std::string& selectRows() {
  static const std::string sql = "SELECT name," + allTeamColumns() + ",wins,losses FROM ladder WHERE stages=" +
                                 std::to_string(kRegistered);
  return sql;
}

// A prepared statement that finalises itself.
class Statement {
 public:
  Statement(sqlite3* db, const std::string& sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string("ladder db: ") + sqlite3_errmsg(db));
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string need not outlive the call.
  void bind(int i, const std::string& text) { sqlite3_bind_text(stmt_, i, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT); }
  void bind(int i, double v) { sqlite3_bind_double(stmt_, i, v); }
  void bind(int i, int v) { sqlite3_bind_int(stmt_, i, v); }
  void bind(int i, std::int64_t v) { sqlite3_bind_int64(stmt_, i, v); }
  // Fills five parameters in a row. Parameters count from 1, while the result columns read below
  // count from 0.
  void bind(int first, const Five& values) {
    for (int i = 0; i < 5; ++i) bind(first + i, values[i]);
  }
  int step() { return sqlite3_step(stmt_); }
  // Runs a statement that answers no rows; throws when it fails.
  void run() {
    if (step() != SQLITE_DONE) throw std::runtime_error(std::string("ladder db: ") + sqlite3_errmsg(db_));
  }
  double number(int col) const { return sqlite3_column_double(stmt_, col); }
  std::int64_t integer(int col) const { return sqlite3_column_int64(stmt_, col); }
  std::string text(int col) const {
    const auto* t = sqlite3_column_text(stmt_, col);
    // Taking the byte count keeps text with embedded zero bytes whole; a NULL column reads as
    // empty text.
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col))) : "";
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

Row readRow(const Statement& s) {
  Row r;
  r.name = s.text(0);
  // Group 2, value 3 is column 1 + 2 * 5 + 3 = 14; the last, group 4, value 4, is column 25.
  for (int g = 0; g < 5; ++g)
    for (int i = 0; i < 5; ++i) r.groups[g][i] = s.number(1 + g * 5 + i);
  r.wins = s.number(26);
  r.losses = s.number(27);
  return r;
}

}  // namespace

LadderDb::LadderDb(const std::filesystem::path& file, std::chrono::milliseconds staleAfter) : staleAfter_(staleAfter) {
  if (sqlite3_open(file.string().c_str(), &db_) != SQLITE_OK) {
    // A failed open usually still leaves a handle, which holds the error text and must be closed;
    // the text is copied first.
    std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw std::runtime_error("ladder db: cannot open " + file.string() + ": " + why);
  }
  // A statement that meets another connection's lock retries for up to two seconds before it fails
  // as busy.
  sqlite3_busy_timeout(db_, 2000);
  // A write-ahead log keeps each report to one sync of the log, not of the file.
  exec("PRAGMA journal_mode=WAL");
  // In WAL mode this level does not sync at every commit: a power cut may undo the latest commits
  // but leaves the database consistent.
  exec("PRAGMA synchronous=NORMAL");
  std::string columns = "name TEXT PRIMARY KEY";
  for (int g = 0; g < 5; ++g)
    for (int i = 1; i <= 5; ++i) columns += std::string(",") + kGroupPrefix[g] + std::to_string(i) + " REAL NOT NULL DEFAULT 0";
  columns += ",wins REAL NOT NULL DEFAULT 0,losses REAL NOT NULL DEFAULT 0";
  // An existing table is left as it is, so the later columns are added separately, and before the
  // index that names stages.
  exec(("CREATE TABLE IF NOT EXISTS ladder(" + columns + ")").c_str());
  addColumnIfMissing("stages", "INTEGER NOT NULL DEFAULT " + std::to_string(kRegistered));
  // The time of a row's last registration call; an older unfinished row is stale.
  addColumnIfMissing("touched", "INTEGER NOT NULL DEFAULT 0");
  // The listing walks this index: registered rows by most wins, then name.
  exec("CREATE INDEX IF NOT EXISTS ladder_by_wins ON ladder(stages, wins DESC, name)");
}

LadderDb::~LadderDb() { sqlite3_close(db_); }

void LadderDb::exec(const char* sql) { execOn(db_, sql); }

// Identifiers cannot be bound as parameters, so both texts go straight into the SQL and must be
// constants of the program. SQLite accepts a NOT NULL column here only with a non-null default.
void LadderDb::addColumnIfMissing(const std::string& column, const std::string& definition) {
  if (!hasColumn(column)) exec(("ALTER TABLE ladder ADD COLUMN " + column + " " + definition).c_str());
}

bool LadderDb::hasColumn(const std::string& column) const {
  Statement s(db_, "SELECT 1 FROM pragma_table_info('ladder') WHERE name=?");
  s.bind(1, column);
  return s.step() == SQLITE_ROW;
}

bool LadderDb::registered(const std::string& name) const {
  Statement s(db_, "SELECT 1 FROM ladder WHERE name=? AND stages=?");
  s.bind(1, name);
  s.bind(2, kRegistered);
  return s.step() == SQLITE_ROW;
}

std::optional<std::pair<int, std::int64_t>> LadderDb::progress(const std::string& name) const {
  Statement s(db_, "SELECT stages,touched FROM ladder WHERE name=?");
  s.bind(1, name);
  if (s.step() != SQLITE_ROW) return std::nullopt;
  return std::pair{static_cast<int>(s.integer(0)), s.integer(1)};
}

// Clears a stale unfinished row of this name, then tries to insert a new one, all under one write
// lock so that two callers cannot both start the same name.
Start LadderDb::create(const std::string& name, const Five& ids) {
  Transaction t(db_);
  const std::int64_t now = nowMs();
  Statement stale(db_, "DELETE FROM ladder WHERE name=? AND stages<>? AND touched<?");
  stale.bind(1, name);
  stale.bind(2, kRegistered);
  stale.bind(3, staleBefore(now));
  stale.run();
  Statement s(db_, "INSERT OR IGNORE INTO ladder(name," + groupColumns(Group::Ids) + ",stages,touched) VALUES(?,?,?,?,?,?,?,?)");
  s.bind(1, name);
  s.bind(2, ids);
  s.bind(7, stageBit(Group::Ids));
  s.bind(8, now);
  s.run();
  // No change means the name was taken and the insert was ignored. The return then rolls back,
  // which loses nothing, since the DELETE cannot have removed a row that is still there.
  if (sqlite3_changes(db_) != 1) {
    const auto row = progress(name);
    return row && row->first == kRegistered ? Start::Registered : Start::UnderWay;
  }
  t.commit();
  return Start::Started;
}

// The conditions and the write are one UPDATE, so no other call can finish the row in between.
// Sending a group again overwrites its values and leaves its bit set; with stages at 15, the bit
// 16 makes 31 and completes the registration. Each stored group also renews the time that
// staleness is measured from.
StatWrite LadderDb::setGroup(const std::string& name, Group group, const Five& values) {
  const std::int64_t now = nowMs();
  Statement s(db_, "UPDATE ladder SET " + assignments(group, group) +
                       ",stages=stages|?,touched=? WHERE name=? AND stages<>? AND touched>=?");
  s.bind(1, values);
  s.bind(6, stageBit(group));
  s.bind(7, now);
  s.bind(8, name);
  s.bind(9, kRegistered);
  s.bind(10, staleBefore(now));
  s.run();
  if (sqlite3_changes(db_) == 1) return StatWrite::Stored;
  const auto row = progress(name);
  // An unfinished row that the UPDATE passed over was too old; a missing or already registered one
  // has nothing under way.
  return row && row->first != kRegistered ? StatWrite::Lapsed : StatWrite::NoneUnderWay;
}

// The 25 values take parameters 1 to 25, which puts the name at 26. Wins and losses are kept.
bool LadderDb::replaceTeam(const std::string& name, const std::array<Five, 5>& groups) {
  Statement s(db_, "UPDATE ladder SET " + assignments(Group::Ids, Group::Armour) + " WHERE name=? AND stages=?");
  for (int g = 0; g < 5; ++g) s.bind(1 + g * 5, groups[g]);
  s.bind(26, name);
  s.bind(27, kRegistered);
  s.step();
  return sqlite3_changes(db_) == 1;
}

bool LadderDb::setTotals(const std::string& own, double ownTotal, const std::string& opponent, double opponentTotal,
                         bool won) {
  // The lock is taken before the checks, so both names stay registered until both totals are
  // written, and a failure in the second write undoes the first.
  Transaction t(db_);
  if (!registered(own) || !registered(opponent)) return false;
  // Totals replace the stored number and are not added to it. With won true, own gets its wins set
  // and opponent its losses; with won false, the other way round.
  auto set = [&](const std::string& name, bool wins, double total) {
    Statement s(db_, std::string("UPDATE ladder SET ") + (wins ? "wins" : "losses") + "=? WHERE name=?");
    s.bind(1, total);
    s.bind(2, name);
    s.run();
  };
  set(own, won, ownTotal);
  set(opponent, !won, opponentTotal);
  t.commit();
  return true;
}

std::optional<Row> LadderDb::row(const std::string& name) const {
  Statement s(db_, selectRows() + " AND name=?");
  s.bind(1, name);
  if (s.step() != SQLITE_ROW) return std::nullopt;
  return readRow(s);
}

// The limit counts rows that pass usable, which SQL cannot judge, so the query has no LIMIT and
// stepping stops once enough are collected. Equal wins are ordered by name, which is unique, so
// the order is fully determined.
std::vector<Row> LadderDb::leaders(std::size_t limit, const std::function<bool(const Row&)>& usable) const {
  Statement s(db_, selectRows() + " ORDER BY wins DESC, name");
  std::vector<Row> out;
  while (out.size() < limit && s.step() == SQLITE_ROW) {
    Row r = readRow(s);
    if (usable(r)) out.push_back(std::move(r));
  }
  return out;
}

}  // namespace ladder
