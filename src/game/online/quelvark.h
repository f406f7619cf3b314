#pragma once
// The ladder service's ten calls, each with its arguments in the order the
// service expects. The uploads take the roster's five records in slot order;
// a value a record lacks (a hero without spell power has no fq) is sent as 0.
// Reports carry totals, not increments.
#include <string>
#include <vector>

#include "game/online/ladder_row.h"
#include "game/velk/hero.h"
#include "platform/remoting/connection.h"

namespace online {

using platform::remoting::FaultHandler;
using platform::remoting::ResultHandler;

class quelvark {
 public:
  // A connection to the gateway of the ladder setting.
  quelvark();
  explicit quelvark(std::string gatewayUrl);

  void getData(ResultHandler onResult, FaultHandler onFault);
  void read(const std::string& name, ResultHandler onResult, FaultHandler onFault);
  // Registration: creatphp with the IDs, then one call per stat.
  void creatphp(const std::string& name, const std::vector<velk::Hero>& roster, ResultHandler r, FaultHandler f);
  void yxxl(const std::string& name, const std::vector<velk::Hero>& roster, ResultHandler r, FaultHandler f);
  void yxfq(const std::string& name, const std::vector<velk::Hero>& roster, ResultHandler r, FaultHandler f);
  void yxwl(const std::string& name, const std::vector<velk::Hero>& roster, ResultHandler r, FaultHandler f);
  void yxhj(const std::string& name, const std::vector<velk::Hero>& roster, ResultHandler r, FaultHandler f);
  // The own team, group by group: 5 IDs, 5 lives, 5 spell powers, 5 attacks, 5 armours.
  void uphero(const std::string& name, const std::vector<velk::Hero>& roster, ResultHandler r, FaultHandler f);
  void writewin(const std::string& own, int ownWins, const std::string& opponent, int opponentLosses,
                ResultHandler r, FaultHandler f);
  void writelose(const std::string& own, int ownLosses, const std::string& opponent, int opponentWins,
                 ResultHandler r, FaultHandler f);

  const std::string& url() const { return connection_.url(); }

 private:
  void sendField(const char* call, const std::string& name, const std::vector<velk::Hero>& roster,
                 velk::Num velk::Hero::*field, ResultHandler r, FaultHandler f);
  platform::remoting::Connection connection_;
};

// The values of one field of the roster's five slots (0 where a record lacks it).
platform::Array rosterField(const std::vector<velk::Hero>& roster, velk::Num velk::Hero::*field);

// True when the row holds exactly the hero IDs and stats that a registration
// or an upload of `roster` sends.
bool holdsTeam(const LadderRow& row, const std::vector<velk::Hero>& roster);

}  // namespace online
