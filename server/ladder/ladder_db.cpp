#include "ladder_db.h"

#include <sqlite3.h>

#include <stdexcept>

namespace ladder {

namespace {

constexpr const char* kGroupPrefix[] = {"id", "xl", "fq", "wl", "hj"};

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

// A prepared statement that finalises itself.
class Statement {
 public:
  Statement(sqlite3* db, const std::string& sql) {
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string("ladder db: ") + sqlite3_errmsg(db));
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  void bind(int i, const std::string& text) { sqlite3_bind_text(stmt_, i, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT); }
  void bind(int i, double v) { sqlite3_bind_double(stmt_, i, v); }
  int step() { return sqlite3_step(stmt_); }
  double number(int col) const { return sqlite3_column_double(stmt_, col); }
  std::string text(int col) const {
    const auto* t = sqlite3_column_text(stmt_, col);
    return t ? reinterpret_cast<const char*>(t) : "";
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

Row readRow(const Statement& s) {
  Row r;
  r.name = s.text(0);
  for (int g = 0; g < 5; ++g)
    for (int i = 0; i < 5; ++i) r.groups[g][i] = s.number(1 + g * 5 + i);
  r.wins = s.number(26);
  r.losses = s.number(27);
  return r;
}

}  // namespace

LadderDb::LadderDb(const std::filesystem::path& file) {
  if (sqlite3_open(file.string().c_str(), &db_) != SQLITE_OK) {
    std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw std::runtime_error("ladder db: cannot open " + file.string() + ": " + why);
  }
  sqlite3_busy_timeout(db_, 2000);
  // A write-ahead log keeps each report to one sync of the log, not of the file.
  exec("PRAGMA journal_mode=WAL");
  exec("PRAGMA synchronous=NORMAL");
  std::string columns = "name TEXT PRIMARY KEY";
  for (int g = 0; g < 5; ++g)
    for (int i = 1; i <= 5; ++i) columns += std::string(",") + kGroupPrefix[g] + std::to_string(i) + " REAL NOT NULL DEFAULT 0";
  columns += ",wins REAL NOT NULL DEFAULT 0,losses REAL NOT NULL DEFAULT 0";
  exec(("CREATE TABLE IF NOT EXISTS ladder(" + columns + ")").c_str());
}

LadderDb::~LadderDb() { sqlite3_close(db_); }

void LadderDb::exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    std::string why = message ? message : "unknown error";
    sqlite3_free(message);
    throw std::runtime_error("ladder db: " + why);
  }
}

bool LadderDb::create(const std::string& name, const Five& ids) {
  Statement s(db_, "INSERT OR IGNORE INTO ladder(name," + groupColumns(Group::Ids) + ") VALUES(?,?,?,?,?,?)");
  s.bind(1, name);
  for (int i = 0; i < 5; ++i) s.bind(2 + i, ids[i]);
  s.step();
  return sqlite3_changes(db_) == 1;
}

bool LadderDb::setGroup(const std::string& name, Group group, const Five& values) {
  std::string sets;
  const std::string prefix = kGroupPrefix[static_cast<int>(group)];
  for (int i = 1; i <= 5; ++i) sets += (i > 1 ? "," : "") + prefix + std::to_string(i) + "=?";
  Statement s(db_, "UPDATE ladder SET " + sets + " WHERE name=?");
  for (int i = 0; i < 5; ++i) s.bind(1 + i, values[i]);
  s.bind(6, name);
  s.step();
  return sqlite3_changes(db_) == 1;
}

void LadderDb::upsertTeam(const std::string& name, const std::array<Five, 5>& groups) {
  std::string marks, updates;
  const std::string cols = allTeamColumns();
  for (int g = 0; g < 5; ++g)
    for (int i = 1; i <= 5; ++i) {
      const std::string col = kGroupPrefix[g] + std::to_string(i);
      marks += ",?";
      updates += std::string(updates.empty() ? "" : ",") + col + "=excluded." + col;
    }
  Statement s(db_, "INSERT INTO ladder(name," + cols + ") VALUES(?" + marks + ") ON CONFLICT(name) DO UPDATE SET " + updates);
  s.bind(1, name);
  for (int g = 0; g < 5; ++g)
    for (int i = 0; i < 5; ++i) s.bind(2 + g * 5 + i, groups[g][i]);
  s.step();
}

void LadderDb::setTotal(const std::string& name, bool wins, double total) {
  Statement s(db_, std::string("UPDATE ladder SET ") + (wins ? "wins" : "losses") + "=? WHERE name=?");
  s.bind(1, total);
  s.bind(2, name);
  s.step();
}

std::optional<Row> LadderDb::row(const std::string& name) const {
  Statement s(db_, "SELECT name," + allTeamColumns() + ",wins,losses FROM ladder WHERE name=?");
  s.bind(1, name);
  if (s.step() != SQLITE_ROW) return std::nullopt;
  return readRow(s);
}

std::vector<Row> LadderDb::rows() const {
  Statement s(db_, "SELECT name," + allTeamColumns() + ",wins,losses FROM ladder ORDER BY wins DESC, name");
  std::vector<Row> out;
  while (s.step() == SQLITE_ROW) out.push_back(readRow(s));
  return out;
}

}  // namespace ladder
