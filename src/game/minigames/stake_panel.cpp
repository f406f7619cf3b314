#include "game/minigames/stake_panel.h"

#include <string>

namespace game {

using platform::EventType;

namespace {
constexpr double kDimmed = 0.5;
}

StakePanel::StakePanel(std::string_view clipName, StakeBank& bank, std::function<void()> cashedOut)
    : ButtonRowPanel(clipName, kDimmed), bank_(bank), cashedOut_(std::move(cashedOut)) {
  requireClips({"mxz", "myq", "sgl"});
  requireTexts({"txtBank", "ddq"});
  for (platform::Clip* hint : {&mxz(), &myq(), &sgl()}) prepareHint(*hint);
  addfun();
  child("reset").addEventListener(EventType::Click, this, &StakePanel::resetfun);
  addEventListener(EventType::FrameTick, this, &StakePanel::onEnterFrame);
}

// Buttons 1 to 4 stake their amounts; button 5 goes all in: the whole bank
// onto the stake (as much as the stake can hold).
void StakePanel::press(int button) {
  if (button <= 4) {
    stake(kStakes[button - 1]);
  } else {
    bank_.stakeAll();
  }
}

void StakePanel::stake(int amount) {
  if (!bank_.stakeFromBank(amount)) playHint(myq());
}

// Cash-out: the stake goes back into the bank (as much as the bank can hold;
// what does not fit stays staked).
void StakePanel::resetfun(platform::Event&) {
  bank_.cashOut();
  if (cashedOut_) cashedOut_();
  addfun();
}

void StakePanel::onEnterFrame(platform::Event&) {
  textPart("txtBank").setText(std::to_string(bank_.bank()));
  textPart("ddq").setText(std::to_string(bank_.staked()));
}

}  // namespace game
