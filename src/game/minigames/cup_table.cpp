/*
 * Joins the cup game, its stake panel and its bank into one table. The begin button locks the
 * stakes and starts a round, and newgame arms the button again for the next one.
 */
#include "game/minigames/cup_table.h"

#include <string>

#include "game/minigames/xzcbm.h"
#include "game/shell/index_state.h"
#include "platform/time/clock.h"

namespace game {

using platform::EventType;

namespace {
constexpr platform::Point kGamePlace{115, 0};
}

int CupBank::bank() const { return IndexState::ndqian; }

int& CupBank::bankGold() { return IndexState::ndqian; }

// The panel is built before the bank it is handed, and reads it only once
// the table is built.
CupTable::CupTable()
    : StakeTable("cupTable", "cupStakePanel", cupBank, {}),
      game_(std::make_shared<xzcbm>()),
      openingFrameRate_(platform::clock().frameRate()) {
  requireClips({"begin", "clo"});
  requireTexts({"levelText"});
  game_->setName("xzcbm");
  game_->setPosition(kGamePlace.x, kGamePlace.y);
  // Taking the panel's own index puts the game just beneath the panel.
  addChildAt(game_, childIndex(mcBet()));
  newgame();
  child("clo").addEventListener(EventType::Click, this, &CupTable::clofun);
  addEventListener(EventType::FrameTick, this, &CupTable::shpdFrameHandler);
}

void CupTable::beginfun(platform::Event&) {
  // Without a stake the hint plays and the begin button stays armed.
  if (cupBank.staked() <= 0) {
    StakePanel::playHint(mcBet().mxz());
    return;
  }
  // Disarmed before the start, so a second click cannot start the game again during a round.
  child("begin").removeEventListener(EventType::Click, this, &CupTable::beginfun);
  mcBet().remfun();
  game_->start();
}

void CupTable::newgame() { child("begin").addEventListener(EventType::Click, this, &CupTable::beginfun); }

void CupTable::jjfun() {
  if (IndexState::yflevel < kTopLevel) IndexState::yflevel += 1;
}

// Rewritten on each tick, so the label follows the level wherever it is changed.
void CupTable::shpdFrameHandler(platform::Event&) {
  textPart("levelText").setText("等级 " + std::to_string(IndexState::yflevel));
}

void CupTable::cashOut() {
  cupBank.cashOut();
  platform::clock().setFrameRate(openingFrameRate_);
}

void CupTable::clofun(platform::Event&) {
  // Removal from the stage calls cashOut as well, so one close can run it twice; anything added
  // there must bear repeating.
  cashOut();
  removeFromParent();
}

// Covers a table that is taken away without its close button.
void CupTable::onRemovedFromStage() { cashOut(); }

}  // namespace game
