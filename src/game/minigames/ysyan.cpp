#include "game/minigames/ysyan.h"

#include <sstream>

#include "game/minigames/result_overlays.h"
#include "game/shell/index_state.h"
#include "platform/system/random.h"

namespace game {

using platform::EventType;

namespace {
constexpr int kHeroesShown = 110;
constexpr platform::Point kWinPlace{100, 100}, kLossPlace{130, 100};

}  // namespace

ysyan::ysyan() : StakeTable("ysyan", "stakePanel", IndexState::jinqian, [] { storeGold(); }) {
  requireClips({"a1", "a2", "begin", "clo"});
  requireTexts({"jctext"});
  IndexState::readGoldForAGame();
  addEventListener(EventType::FrameTick, this, &ysyan::shpdFrameHandler);
  mcBet().child("reset").addEventListener(EventType::Click, this, &ysyan::resetfun);
  child("clo").addEventListener(EventType::Click, this, &ysyan::clofun);
  newgame();
}

// The stored gold counts the stake with the bank.
void ysyan::storeGold() { IndexState::saveProgress({savekey::kGold}); }

std::string ysyan::factorText(double addjc) {
  if (addjc == 1) return "1倍";
  std::ostringstream out;
  out.precision(15);
  out << addjc / 2 << "倍";
  return out.str();
}

void ysyan::shpdFrameHandler(platform::Event&) { textPart("jctext").setText(factorText(addjc)); }

void ysyan::beginfun(platform::Event&) {
  if (IndexState::jinqian.staked() <= 0) {
    StakePanel::playHint(mcBet().mxz());
    return;
  }
  auto& dice = platform::random();
  ramA = 1 + dice.intBelow(kHeroesShown);
  ramB = 1 + dice.intBelow(kHeroesShown);
  ramC = 1 + dice.intBelow(2);
  card(1).gotoAndStop(ramA);
  card(2).gotoAndStop(ramB);
  armCards(true);
  mcBet().remfun();
  child("begin").removeEventListener(EventType::Click, this, &ysyan::beginfun);
}

void ysyan::armCards(bool armed) {
  if (armed) {
    card(1).addEventListener(EventType::Click, this, &ysyan::a1fun);
    card(2).addEventListener(EventType::Click, this, &ysyan::a2fun);
  } else {
    card(1).removeEventListener(EventType::Click, this, &ysyan::a1fun);
    card(2).removeEventListener(EventType::Click, this, &ysyan::a2fun);
  }
}

void ysyan::a1fun(platform::Event&) { pick(1); }
void ysyan::a2fun(platform::Event&) { pick(2); }

void ysyan::pick(int picked) {
  armCards(false);
  newgame();
  GoldKeeper& keeper = IndexState::jinqian;
  const bool onAStake = keeper.staked() > 0;
  if (picked == ramC) {
    if (onAStake) {
      addjc += 1;
      keeper.multiplyStake(addjc);
    }
    showOverlay<ywin>(*this, kWinPlace);
  } else {
    keeper.loseStake();
    showOverlay<lose>(*this, kLossPlace);
    mcBet().addfun();
    if (onAStake) addjc = 1;
  }
  storeGold();
  card(1).play();
  card(2).play();
}

void ysyan::newgame() { child("begin").addEventListener(EventType::Click, this, &ysyan::beginfun); }

void ysyan::resetfun(platform::Event&) { addjc = 1; }

// Closing leaves the stake out for the rest of the run: the game shows it
// again when it opens, and a cash-out pays it in. The gold is stored with
// the stake, so a run that ends with a stake out gets it back as gold.
void ysyan::clofun(platform::Event&) {
  storeGold();
  removeFromParent();
}

void ysyan::jjfun() { IndexState::xylevel += 1; }

}  // namespace game
