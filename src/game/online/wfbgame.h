#pragma once
// The online manual battle: the manual league battle against the chosen
// ladder opponent's team, with the online changes (online_battle.h). It
// counts and reports through wgame's counters.
#include "game/battle/fbgame.h"
#include "game/online/online_battle.h"

namespace game {

class wfbgame : public OnlineBattle<fbgame> {
 public:
  wfbgame();
};

}  // namespace game
