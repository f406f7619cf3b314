#pragma once
// The ladder's rows in SQLite: one row per online name with five hero IDs,
// their life, spell power, attack and armour, and the win and loss totals.
// Every statement is parameterised; the database is used from one thread at
// a time (the caller holds the lock).
#include <array>
#include <filesystem>
#include <functional>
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

// A name counts as registered once its row holds the IDs and all four stat
// groups; until then the row is listed nowhere, answered to nobody and can
// be registered afresh.
class LadderDb {
 public:
  explicit LadderDb(const std::filesystem::path& file);
  ~LadderDb();
  LadderDb(const LadderDb&) = delete;
  LadderDb& operator=(const LadderDb&) = delete;

  // Starts a registration: a row with the IDs, every stat and both totals 0.
  // An unfinished registration of the same name is started afresh; false
  // when the name is registered.
  bool create(const std::string& name, const Five& ids);
  // Sets one stat group of a row, registered or being registered; false when
  // there is no such row.
  bool setGroup(const std::string& name, Group group, const Five& values);
  // Replaces the IDs and stats of a registered row, keeping its totals; false
  // when the name is not registered.
  bool replaceTeam(const std::string& name, const std::array<Five, 5>& groups);
  // A report: the winner's wins and the loser's losses, or (won false) the
  // other way round. Sets nothing and answers false unless both names are
  // registered.
  bool setTotals(const std::string& own, double ownTotal, const std::string& opponent, double opponentTotal, bool won);

  // The row of a registered name.
  std::optional<Row> row(const std::string& name) const;
  // Registered rows by most wins, then by name: the first `limit` that pass `usable`.
  std::vector<Row> leaders(std::size_t limit, const std::function<bool(const Row&)>& usable) const;

 private:
  void exec(const char* sql);
  bool hasColumn(const std::string& column) const;
  bool registered(const std::string& name) const;
  sqlite3* db_ = nullptr;
};

}  // namespace ladder
