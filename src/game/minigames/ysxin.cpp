/*
 * Runs the spinner game's rounds, with the gold and level held in IndexState. newgame makes the
 * begin button live; beginfun adds a spinner turning at the level's speed and blocks further
 * spins; a tap on the spinner leads to jgcx, which reads the wheel's frame, moves the gold, saves
 * it and calls newgame again. Music repeats until leave stops it and restores the frame rate found
 * at construction.
 */
#include "game/minigames/ysxin.h"

#include "game/minigames/result_overlays.h"
#include "game/minigames/spinner_panel.h"
#include "game/minigames/stake_panel.h"
#include "game/minigames/yule.h"
#include "game/shell/gold_sums.h"
#include "game/shell/index_state.h"
#include "platform/sound/sound_channel.h"
#include "platform/system/log.h"
#include "platform/system/random.h"
#include "platform/time/clock.h"

namespace game {

using platform::EventType;

namespace {
constexpr int kLossCost = 100;
constexpr int kRefill = 100;
constexpr platform::Point kWinPlace{100, 100}, kLossPlace{130, 100};

// Level 1 runs at 24 frames a second and level 5 at 48, so the wheel turns faster as the payout
// grows.
double frameRateOf(int level) { return 18 + 6 * level; }

}  // namespace

ysxin::Outcome ysxin::outcomeAt(int frame) {
  switch (frame) {
    case 2: case 3: case 24: case 25: case 26: case 27: return Outcome::Win;
    case 5: case 30: return Outcome::BigWin;
    default: return Outcome::Loss;
  }
}

// Returns the change in gold. At level 2 with 100 staked, a win gives 300 and a big win 600; a
// loss is −100 whatever the stake.
int ysxin::payout(int frame, int level, int stake) {
  switch (outcomeAt(frame)) {
    case Outcome::Win: return gold::times(stake, level + 1);
    case Outcome::BigWin: return gold::times(stake, 2.0 * (level + 1));
    case Outcome::Loss: break;
  }
  return -kLossCost;
}

ysxin::ysxin()
    : allmc::LibraryClip("ysxin"),
      mcBet_(std::make_shared<SpinnerPanel>(spinStake)),
      openingFrameRate_(platform::clock().frameRate()) {
  requireClips({"begin", "clo"});
  IndexState::readGoldForAGame();
  addChild(mcBet_);
  newgame();
  child("clo").addEventListener(EventType::Click, this, &ysxin::clofun);
  playMusic();
}

void ysxin::playMusic() {
  suitd = suiss.play();
  // Each play returns its own channel, so the listener that repeats the music has to be added
  // again each time.
  suitd->addEventListener(EventType::SoundComplete, this, &ysxin::replayhandler);
}

void ysxin::replayhandler(platform::Event&) {
  if (suitd) suitd->stop();
  playMusic();
}

void ysxin::beginfun(platform::Event&) {
  platform::debugLog("spinner: a spin asked for at level ", IndexState::xyflevel);
  // A lost round leaves the stake at 0, which would make the next win pay nothing.
  spinStake = SpinnerPanel::kStake;
  if (IndexState::xyflevel == 0) {
    mcBet().mxz().setVisible(true);
    // The begin button keeps its listener here, so the player can choose a level and try again.
    return;
  }
  auto spinner = std::make_shared<yule>();
  spinner->setPosition(kSpinnerPlace.x, kSpinnerPlace.y);
  addChild(spinner);
  platform::clock().setFrameRate(frameRateOf(IndexState::xyflevel));
  // The wheel starts on a random frame from 1 to kWheelStops.
  spinner->ypa().gotoAndPlay(1 + platform::random().intBelow(kWheelStops));
  spinner->addEventListener(EventType::Click, this, &ysxin::jgcx);
  mcBet().remfun();
  child("begin").removeEventListener(EventType::Click, this, &ysxin::beginfun);
}

// Settles the spin on the frame at which the wheel stopped; the wheel's and
// the spinner's own tap handling have run before. Only the first tap on a
// spinner counts.
void ysxin::jgcx(platform::Event& e) {
  auto* spinner = dynamic_cast<yule*>(e.currentTarget);
  if (!spinner) return;
  spinner->removeEventListener(EventType::Click, this, &ysxin::jgcx);
  int frame = spinner->ypa().currentFrame();
  Outcome outcome = outcomeAt(frame);
  GoldKeeper& keeper = IndexState::jinqian;
  const int change = payout(frame, IndexState::xyflevel, spinStake);
  if (outcome == Outcome::Loss) {
    // payout gives a loss as −100, while lose is handed the positive amount.
    keeper.lose(-change);
    platform::Sound("shibai").play();
    showOverlay<lose>(*this, kLossPlace);
    spinStake = 0;
    if (keeper.spendable() <= 0) {
      keeper.earn(kRefill);
      StakePanel::playHint(mcBet().sgl());
    }
  } else {
    keeper.earn(change);
    platform::Sound(outcome == Outcome::Win ? "zcg" : "sfx_exit_open").play();
    showOverlay<ywin>(*this, kWinPlace);
    spinStake = SpinnerPanel::kStake;
  }
  // Saved after any refill, so the stored gold includes it.
  IndexState::saveProgress({savekey::kGold});
  newgame();
}

void ysxin::newgame() {
  child("begin").addEventListener(EventType::Click, this, &ysxin::beginfun);
  platform::debugLog("spinner: ready for a spin");
}

void ysxin::jjfun() { IndexState::xyflevel += 1; }

void ysxin::clofun(platform::Event&) {
  // Removal from the stage calls leave too; a second run only repeats the same unhooking, stopping
  // and resetting.
  leave();
  removeFromParent();
}

void ysxin::onRemovedFromStage() { leave(); }

// The music stops and the display runs at its own rate again.
void ysxin::leave() {
  if (suitd) {
    // Unhooked before the stop, so that no completion can start the music anew.
    suitd->removeEventListener(EventType::SoundComplete, this, &ysxin::replayhandler);
    suitd->stop();
  }
  platform::clock().setFrameRate(openingFrameRate_);
}

}  // namespace game
