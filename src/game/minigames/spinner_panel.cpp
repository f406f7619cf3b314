/*
 * Writes the player's level to the shared IndexState and the stake to the owner's variable, held
 * by reference. A frame listener keeps the read-outs current.
 */
#include "game/minigames/spinner_panel.h"

#include <string>

#include "game/shell/index_state.h"

namespace game {

using platform::EventType;

// StakePanel passes 0.5 here to dim its disarmed buttons; 1 leaves these at full strength.
SpinnerPanel::SpinnerPanel(int& stake) : ButtonRowPanel("spinnerPanel", 1), stake_(stake) {
  requireClips({"mxz", "sgl", "myq"});
  requireTexts({"txtBank", "ddq", "dj"});
  for (platform::Clip* hint : {&mxz(), &sgl(), &myq()}) prepareHint(*hint);
  addfun();
  child("reset").addEventListener(EventType::Click, this, &SpinnerPanel::resetfun);
  addEventListener(EventType::FrameTick, this, &SpinnerPanel::onEnterFrame);
}

void SpinnerPanel::press(int level) {
  stake_ = kStake;
  IndexState::xyflevel = level;
}

// The stake was never taken from the gold, so putting it back credits nothing.
void SpinnerPanel::resetfun(platform::Event&) { stake_ = kStake; }

void SpinnerPanel::onEnterFrame(platform::Event&) {
  textPart("txtBank").setText(std::to_string(IndexState::jinqian.spendable()));
  // This shows the constant, so it still reads 100 while the owner's stake is 0 after a loss.
  textPart("ddq").setText(std::to_string(kStake));
}

}  // namespace game
