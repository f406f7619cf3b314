#pragma once
// The card stake game. The player stakes gold with the panel, deals two hero
// cards and taps one; one of the two, drawn with even odds, wins. A win
// multiplies the stake by a factor that grows with every win in a row (2,
// then 3, then 4 …); a loss loses it; the panel's `reset` cashes it out.
//
// The bank and the stake are the player's gold and its stake, held by
// index::jinqian; the game opens on the gold the league load gives
// (IndexState::readGoldForAGame). Closing leaves the stake out for the rest
// of the run: a new game shows it, with the factor at 1, and a cash-out pays
// it in. Whenever the game stores the gold it stores the bank with the
// stake, so staked gold survives the end of the run. A pick played on no
// stake (cashed out while the deal waited) wins and loses nothing and leaves
// the factor as it is.
#include <memory>

#include "game/minigames/stake_table.h"

namespace game {

class ysyan : public StakeTable {
 public:
  ysyan();

  void shpdFrameHandler(platform::Event&);
  void beginfun(platform::Event&);
  void a1fun(platform::Event&);
  void a2fun(platform::Event&);
  void newgame() override;
  void resetfun(platform::Event&);
  void clofun(platform::Event&);
  void jjfun() override;

  // The factor read-out: "1倍" at 1, else addjc / 2 followed by "倍".
  static std::string factorText(double addjc);

  int ramA = 1, ramB = 1;
  int ramC = 1;       // the winning card: 1 for a1, 2 for a2
  double addjc = 1;   // 1 + the wins in a row

 private:
  platform::Clip& card(int n) const { return clipPart(n == 1 ? "a1" : "a2"); }
  void armCards(bool armed);
  void pick(int card);
  static void storeGold();
};

}  // namespace game
