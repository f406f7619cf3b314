#include "game/minigames/spinner_panel.h"

#include <string>

#include "game/minigames/stake_panel.h"
#include "game/shell/index_state.h"

namespace game {

using platform::EventType;

namespace {
using Handler = void (SpinnerPanel::*)(platform::Event&);
constexpr Handler kLevelHandlers[5] = {&SpinnerPanel::a1fun, &SpinnerPanel::a2fun, &SpinnerPanel::a3fun,
                                       &SpinnerPanel::a4fun, &SpinnerPanel::a5fun};
}  // namespace

SpinnerPanel::SpinnerPanel(int& stake) : allmc::LibraryClip("spinnerPanel"), stake_(stake) {
  setName("mcBet");
  requireClips({"a1", "a2", "a3", "a4", "a5", "reset", "mxz", "sgl", "myq"});
  requireTexts({"txtBank", "ddq", "dj"});
  for (platform::Clip* hint : {&mxz(), &sgl(), &myq()}) StakePanel::prepareHint(*hint);
  addfun();
  child("reset").addEventListener(EventType::Click, this, &SpinnerPanel::resetfun);
  addEventListener(EventType::FrameTick, this, &SpinnerPanel::onEnterFrame);
}

void SpinnerPanel::chooseLevel(int level) {
  stake_ = kStake;
  IndexState::xyflevel = level;
}

void SpinnerPanel::a1fun(platform::Event&) { chooseLevel(1); }
void SpinnerPanel::a2fun(platform::Event&) { chooseLevel(2); }
void SpinnerPanel::a3fun(platform::Event&) { chooseLevel(3); }
void SpinnerPanel::a4fun(platform::Event&) { chooseLevel(4); }
void SpinnerPanel::a5fun(platform::Event&) { chooseLevel(5); }

// The stake was never taken from the gold, so putting it back credits nothing.
void SpinnerPanel::resetfun(platform::Event&) { stake_ = kStake; }

void SpinnerPanel::addfun() {
  for (int i = 0; i < 5; ++i)
    child("a" + std::to_string(i + 1)).addEventListener(EventType::Click, this, kLevelHandlers[i]);
}

void SpinnerPanel::remfun() {
  for (int i = 0; i < 5; ++i)
    child("a" + std::to_string(i + 1)).removeEventListener(EventType::Click, this, kLevelHandlers[i]);
}

void SpinnerPanel::onEnterFrame(platform::Event&) {
  textPart("txtBank").setText(std::to_string(IndexState::jinqian));
  textPart("ddq").setText(std::to_string(kStake));
}

}  // namespace game
