#include "game/minigames/stake_panel.h"

#include <string>

#include "game/minigames/gold_sums.h"
#include "game/shell/index_state.h"

namespace game {

using platform::EventType;

namespace {
using Handler = void (StakePanel::*)(platform::Event&);
constexpr Handler kStakeHandlers[5] = {&StakePanel::a1fun, &StakePanel::a2fun, &StakePanel::a3fun,
                                       &StakePanel::a4fun, &StakePanel::a5fun};
std::string buttonName(int i) { return "a" + std::to_string(i + 1); }
constexpr double kDimmed = 0.5;
}  // namespace

StakePanel::StakePanel(std::string_view clipName, int& bank, std::function<void()> cashedOut)
    : allmc::LibraryClip(clipName), bank_(bank), cashedOut_(std::move(cashedOut)) {
  setName("mcBet");
  requireClips({"a1", "a2", "a3", "a4", "a5", "reset", "mxz", "myq", "sgl"});
  requireTexts({"txtBank", "ddq"});
  for (platform::Clip* hint : {&mxz(), &myq(), &sgl()}) prepareHint(*hint);
  addfun();
  child("reset").addEventListener(EventType::Click, this, &StakePanel::resetfun);
  addEventListener(EventType::FrameTick, this, &StakePanel::onEnterFrame);
}

void StakePanel::prepareHint(platform::Clip& hint) {
  hint.setVisible(false);
  hint.addFrameScript(1, [&hint] {
    hint.stop();
    hint.setVisible(false);
  });
}

void StakePanel::playHint(platform::Clip& hint) {
  hint.setVisible(true);
  hint.gotoAndPlay(2);
}

void StakePanel::stake(int amount) {
  if (bank_ < amount) {
    playHint(myq());
    return;
  }
  gold::move(bank_, IndexState::xzqs, amount);
}

void StakePanel::a1fun(platform::Event&) { stake(kStakes[0]); }
void StakePanel::a2fun(platform::Event&) { stake(kStakes[1]); }
void StakePanel::a3fun(platform::Event&) { stake(kStakes[2]); }
void StakePanel::a4fun(platform::Event&) { stake(kStakes[3]); }

// All in: the whole bank goes onto the stake (as much as the stake can hold).
void StakePanel::a5fun(platform::Event&) {
  if (bank_ != 0) gold::move(bank_, IndexState::xzqs, bank_);
}

// Cash-out: the stake goes back into the bank (as much as the bank can hold;
// what does not fit stays staked).
void StakePanel::resetfun(platform::Event&) {
  gold::move(IndexState::xzqs, bank_, IndexState::xzqs);
  if (cashedOut_) cashedOut_();
  addfun();
}

void StakePanel::addfun() {
  for (int i = 0; i < 5; ++i) {
    auto& button = child(buttonName(i));
    button.addEventListener(EventType::Click, this, kStakeHandlers[i]);
    button.setAlpha(1);
  }
}

void StakePanel::remfun() {
  for (int i = 0; i < 5; ++i) {
    auto& button = child(buttonName(i));
    button.removeEventListener(EventType::Click, this, kStakeHandlers[i]);
    button.setAlpha(kDimmed);
  }
}

void StakePanel::onEnterFrame(platform::Event&) {
  textPart("txtBank").setText(std::to_string(bank_));
  textPart("ddq").setText(std::to_string(IndexState::xzqs));
}

}  // namespace game
