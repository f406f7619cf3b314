#pragma once
// The table the cup game is played on (`open xzcbm`). Its stake panel stakes
// from the cup game's own bank, index::ndqian (1000 at the start of a run,
// kept for the run and never stored; the gold is never touched), onto a
// stake of the table's own (so it never mixes with the gold's stake), its begin
// button starts a game once a stake is placed, and every second right pick
// in a row raises the level index::yflevel, up to 10. Closing the table
// cashes the stake back into the bank and puts the display frame rate back
// to what it was when the table opened.
#include <memory>

#include "game/minigames/stake_table.h"
#include "game/shell/index_state.h"

namespace game {

class xzcbm;

// The cup game's bank index::ndqian and the stake taken out of it,
// index::cupStake.
class CupBank : public StakeBank {
 public:
  int bank() const override;
  int staked() const override { return IndexState::cupStake; }

 protected:
  int& bankGold() override;
  int& stakeGold() override { return IndexState::cupStake; }
};

class CupTable : public StakeTable {
 public:
  static constexpr int kTopLevel = 10;

  CupTable();

  void beginfun(platform::Event&);
  void clofun(platform::Event&);
  void shpdFrameHandler(platform::Event&);
  void jjfun() override;
  void newgame() override;

  xzcbm& game() const { return *game_; }

  CupBank cupBank;

 protected:
  void onRemovedFromStage() override;

 private:
  void cashOut();
  std::shared_ptr<xzcbm> game_;
  double openingFrameRate_;
};

}  // namespace game
