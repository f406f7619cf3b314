#pragma once
// A screen of a game played against a bank with the stake panel `mcBet`:
// the card stake game, and the table that holds the cup game. The cup game
// reaches its table through the three operations here: a right pick counts
// towards the level (`updengj`), a wrong pick counts back (`deldengj`), and
// `newgame` lets the player start the next round. Both counts arm the stake
// buttons again.
#include <memory>
#include <string_view>

#include "game/allmc/library_clip.h"
#include "game/minigames/stake_panel.h"

namespace game {

class StakeTable : public allmc::LibraryClip {
 public:
  void updengj();
  void deldengj();
  // A level reached: every second count up.
  virtual void jjfun() = 0;
  virtual void newgame() = 0;

  StakePanel& mcBet() const { return *mcBet_; }
  StakeBank& bank() const { return bank_; }

  double updj = 0;  // the level count, 0 or 1 between levels

 protected:
  // Builds the screen from `clipName` with its stake panel from `panelClip`,
  // staking from `bank`, which must outlive the screen.
  StakeTable(std::string_view clipName, std::string_view panelClip, StakeBank& bank,
             std::function<void()> cashedOut);

 private:
  StakeBank& bank_;
  std::shared_ptr<StakePanel> mcBet_;
};

}  // namespace game
