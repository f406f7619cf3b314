/*
 * Turns the end of an online battle into a ladder report. The four counters are static and shared
 * with the ladder screen, which must have read the own totals before a result is counted here. A
 * result passes through onlineResult first; reportOnlineResult then raises one own and one
 * opponent counter and sends both new totals in a single call.
 */
#include "game/online/online_battle.h"

#include "game/online/webGame.h"
#include "game/online/wfbgame.h"
#include "game/online/wgame.h"
#include "platform/system/log.h"

namespace game {

using battle::Outcome;
using battle::Side;

int OnlineCounters::winint = 0;
int OnlineCounters::lossint = 0;
int OnlineCounters::winintds = 0;
int OnlineCounters::lossintds = 0;
bool OnlineCounters::ownTotalsRead = false;

namespace {

// +1 that stays within 32 bits.
void raise(int& counter) {
  // At the largest int the counter stays put, since a signed increment there would be undefined.
  if (counter < std::numeric_limits<int>::max()) ++counter;
}

void uploaded(const platform::Value&) { platform::debugLog("online battle: result uploaded"); }
void notUploaded(const platform::remoting::Fault& f) {
  platform::debugLog("online battle: result not uploaded: ", f.description);
}

}  // namespace

void wgameCountersReset() {
  OnlineCounters::winint = OnlineCounters::lossint = OnlineCounters::winintds = OnlineCounters::lossintds = 0;
  OnlineCounters::ownTotalsRead = false;
}

Outcome onlineResult(Outcome announced) {
  return announced == Outcome::Victory || announced == Outcome::Defeat ? announced : Outcome::None;
}

void reportOnlineResult(online::quelvark& connection, Outcome result) {
  using C = OnlineCounters;
  if (result != Outcome::Victory && result != Outcome::Defeat) return;
  if (!C::ownTotalsRead) {
    platform::debugLog("online battle: the own totals were never read from the ladder in this run; the result is "
                       "not reported, so that it cannot replace them");
    return;
  }
  // With 4 own wins and 9 opponent losses, a victory sends 5 and 10.
  if (result == Outcome::Victory) {
    raise(C::winint);
    raise(C::lossintds);
    connection.writewin(webGame::webID, C::winint, IndexState::webdsID, C::lossintds, uploaded, notUploaded);
  } else {
    raise(C::lossint);
    raise(C::winintds);
    connection.writelose(webGame::webID, C::lossint, IndexState::webdsID, C::winintds, uploaded, notUploaded);
  }
}

// creat() runs once the OnlineBattle base is complete, so virtual calls made during it reach
// overrides such as drawTeams.
wgame::wgame() : OnlineBattle<class game>("wgame", battle::BattleRules::onlineAutomatic()) { creat(); }

wfbgame::wfbgame() : OnlineBattle<fbgame>("wfbgame", battle::BattleRules::onlineManual()) { creat(); }

}  // namespace game
