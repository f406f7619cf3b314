#pragma once
// The online automatic battle: the automatic league battle against the
// chosen ladder opponent's team, with the online changes (online_battle.h).
// Its statics are the win and loss counters both online battles share.
#include "game/battle/game.h"
#include "game/online/online_battle.h"

namespace game {

class wgame : public OnlineBattle<class game>, public OnlineCounters {
 public:
  wgame();
};

}  // namespace game
