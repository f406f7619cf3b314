// The battle screen's start button, tactics picker and countdown.
#include "game/battle/battle_screen.h"
#include "platform/tween/tween.h"

namespace game {

using platform::EventType;

void BattleScreen::ckjx() { bsGO().addEventListener(EventType::Tap, this, &BattleScreen::bsGOfun); }

void BattleScreen::bsGOfun(platform::Event&) {
  if (!bsGO().visible()) return;
  bsGO().setVisible(false);
  if (!engine().over()) pauseBeforeRound();
}

void BattleScreen::pauseBeforeRound() {
  if (engine().rules().tacticsPicks) {
    spjnjq();
  } else {
    zstzfun();
  }
}

void BattleScreen::spjnjq() {
  closePicker();
  picker = std::make_shared<zqzb>();
  upthree(picker);
  for (platform::Clip* offer : {&picker->jiaA(), &picker->jiaB(), &picker->jiaC()})
    offer->addEventListener(EventType::Tap, this, &BattleScreen::jnjqfun);
}

void BattleScreen::jnjqfun(platform::Event& e) {
  auto* offer = dynamic_cast<platform::Clip*>(e.currentTarget);
  if (!offer || !picker) return;
  engine().pickTactics(Side::Bottom, offer->currentFrame());
  closePicker();
  engine().pickOpponentTactics();
  zstzfun();
}

void BattleScreen::closePicker() {
  if (!picker) return;
  platform::killTweensOf(*picker);
  picker->removeFromParent();
  picker.reset();
}

void BattleScreen::zstzfun() {
  cancelCountdown();
  countdown = std::make_shared<daojs>();
  countdown->setPosition(kCountdownPlace.x, kCountdownPlace.y);
  addChild(countdown);
  startOnce(*startTimer);
}

void BattleScreen::cancelCountdown() {
  if (!countdown) return;
  countdown->cancel();
  countdown.reset();
}

void BattleScreen::startTimerfun(platform::Event&) {
  startTimer->stop();
  if (!engine().over()) myAi();
}

}  // namespace game
