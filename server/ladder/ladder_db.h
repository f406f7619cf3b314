#pragma once
// The ladder's rows in SQLite: one row per online name with five hero IDs,
// their life, spell power, attack and armour, and the win and loss totals.
// Every statement is parameterised; the database is used from one thread at
// a time (the caller holds the lock).
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace ladder {

// A stat group as the calls name it: the hero IDs or one of the four stats.
enum class Group { Ids, Life, SpellPower, Attack, Armour };
using Five = std::array<double, 5>;

struct Row {
  std::string name;
  std::array<Five, 5> groups{};  // by Group
  double wins = 0, losses = 0;
};

class LadderDb {
 public:
  explicit LadderDb(const std::filesystem::path& file);
  ~LadderDb();
  LadderDb(const LadderDb&) = delete;
  LadderDb& operator=(const LadderDb&) = delete;

  // A new row with the IDs, every stat and both totals 0; false when the name is taken.
  bool create(const std::string& name, const Five& ids);
  // Sets one group of a row; false when there is no such row.
  bool setGroup(const std::string& name, Group group, const Five& values);
  // Creates or replaces the IDs and stats of a row, keeping its totals.
  void upsertTeam(const std::string& name, const std::array<Five, 5>& groups);
  // Sets a total of a row when it exists: wins (true) or losses (false).
  void setTotal(const std::string& name, bool wins, double total);

  std::optional<Row> row(const std::string& name) const;
  std::vector<Row> rows() const;

 private:
  void exec(const char* sql);
  sqlite3* db_ = nullptr;
};

}  // namespace ladder
