#pragma once
// The ladder's rows in SQLite: one row per online name with five hero IDs,
// their life, spell power, attack and armour, and the win and loss totals.
// Every statement is parameterised; the database is used from one thread at
// a time (the caller holds the lock).
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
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

// What a registration's first call found.
enum class Start { Started, Registered, UnderWay };
// What a registration's stat call found.
enum class StatWrite { Stored, NoneUnderWay, Lapsed };

// A name counts as registered once its row holds the IDs and all four stat
// groups; until then the row is listed nowhere and answered to nobody. An
// unfinished row holds its name for one registration: each of its calls
// renews it, and only once it has had no call for longer than `staleAfter`
// may the name be registered afresh. The calls carry no identity, so within
// that time any registration call for the name counts as that registration's.
class LadderDb {
 public:
  LadderDb(const std::filesystem::path& file, std::chrono::milliseconds staleAfter);
  ~LadderDb();
  LadderDb(const LadderDb&) = delete;
  LadderDb& operator=(const LadderDb&) = delete;

  // Starts a registration: a row with the IDs, every stat and both totals 0.
  // It takes the place of a stale unfinished row of that name, in the same
  // transaction as the check, so of concurrent starts for a name one wins.
  Start create(const std::string& name, const Five& ids);
  // Sets one stat group of an unfinished row that is not stale.
  StatWrite setGroup(const std::string& name, Group group, const Five& values);
  // Replaces the IDs and stats of a registered row, keeping its totals; false
  // when the name is not registered.
  bool replaceTeam(const std::string& name, const std::array<Five, 5>& groups);
  // A report: the winner's wins and the loser's losses, or (won false) the
  // other way round, both in one transaction. Sets nothing and answers false
  // unless both names are registered.
  bool setTotals(const std::string& own, double ownTotal, const std::string& opponent, double opponentTotal, bool won);

  // How long an unfinished registration holds its name without a call.
  std::chrono::milliseconds staleAfter() const { return staleAfter_; }

  // The row of a registered name.
  std::optional<Row> row(const std::string& name) const;
  // Registered rows by most wins, then by name: the first `limit` that pass `usable`.
  std::vector<Row> leaders(std::size_t limit, const std::function<bool(const Row&)>& usable) const;

 private:
  void exec(const char* sql);
  void addColumnIfMissing(const std::string& column, const std::string& definition);
  bool hasColumn(const std::string& column) const;
  bool registered(const std::string& name) const;
  // The stages and last call of a name's row, when there is one.
  std::optional<std::pair<int, std::int64_t>> progress(const std::string& name) const;
  std::int64_t staleBefore(std::int64_t now) const { return now - staleAfter_.count(); }

  sqlite3* db_ = nullptr;
  std::chrono::milliseconds staleAfter_;
};

}  // namespace ladder
