/*
 * Keeps the level count for the cup game and arms the stake buttons after each count.
 */
#include "game/minigames/stake_table.h"

namespace game {

StakeTable::StakeTable(std::string_view clipName, std::string_view panelClip, StakeBank& bank,
                       std::function<void()> cashedOut)
    : allmc::LibraryClip(clipName),
      bank_(bank),
      mcBet_(std::make_shared<StakePanel>(panelClip, bank, std::move(cashedOut))) {
  addChild(mcBet_);
}

void StakeTable::updengj() {
  updj += 1;
  // Right, wrong, right, right counts 1, 0, 1, 2; the 2 calls jjfun and starts again from 0.
  if (updj >= 2) {
    jjfun();
    updj = 0;
  }
  mcBet_->addfun();
}

void StakeTable::deldengj() {
  if (updj > 0) updj -= 1;
  mcBet_->addfun();
}

}  // namespace game
