// The battle screen's start button, tactics picker and countdown.
#include "game/battle/battle_screen.h"
#include "platform/tween/tween.h"

namespace game {

using platform::EventType;

void BattleScreen::ckjx() { bsGO().addEventListener(EventType::Tap, this, &BattleScreen::bsGOfun); }

void BattleScreen::bsGOfun(platform::Event&) {
  // The button hides on the first tap, so a further tap that still arrives does not start a second
  // pause.
  if (!bsGO().visible()) return;
  bsGO().setVisible(false);
  if (!engine().over()) pauseBeforeRound();
}

// Both branches end in zstzfun: directly when the rules have no tactics picks, otherwise from
// jnjqfun once a card is picked.
void BattleScreen::pauseBeforeRound() {
  if (engine().rules().tacticsPicks) {
    spjnjq();
  } else {
    zstzfun();
  }
}

void BattleScreen::spjnjq() {
  // Drops a picker that is still open, so that picker_ stays the only one on the screen.
  closePicker();
  picker_ = std::make_shared<zqzb>();
  upthree(picker_);
  for (platform::Clip* offer : {&picker_->jiaA(), &picker_->jiaB(), &picker_->jiaC()})
    offer->addEventListener(EventType::Tap, this, &BattleScreen::jnjqfun);
}

void BattleScreen::jnjqfun(platform::Event& e) {
  auto* offer = dynamic_cast<platform::Clip*>(e.currentTarget);
  if (!offer || !picker_) return;
  // The frame of the tapped card is the number of its offer. It is read before closePicker, which
  // gives up the picker that `offer` points into.
  engine().pickTactics(Side::Bottom, offer->currentFrame());
  closePicker();
  engine().pickOpponentTactics();
  zstzfun();
}

void BattleScreen::closePicker() {
  if (!picker_) return;
  // The picker may still be popping in, so its tweens stop before it is released.
  platform::killTweensOf(*picker_);
  picker_->removeFromParent();
  picker_.reset();
}

void BattleScreen::zstzfun() {
  cancelCountdown();
  countdown_ = std::make_shared<daojs>();
  countdown_->setPosition(kCountdownPlace.x, kCountdownPlace.y);
  addChild(countdown_);
  // The countdown clip only shows the seconds; it is startTimer that starts the round, through
  // startTimerfun.
  startOnce(*startTimer);
}

void BattleScreen::cancelCountdown() {
  if (!countdown_) return;
  countdown_->cancel();
  countdown_.reset();
}

void BattleScreen::startTimerfun(platform::Event&) {
  startTimer->stop();
  // The battle may have ended while the timer ran, so this is checked again before the round
  // starts.
  if (!engine().over()) myAi();
}

}  // namespace game
