/*
 * Runs a row of five buttons that are armed and disarmed together. Each click goes through a fixed
 * handler to the derived panel's press() with the button's number, 1 to 5. The constructor arms
 * nothing, so presses start with the first addfun.
 */
#include "game/minigames/button_row_panel.h"

#include <string>

namespace game {

using platform::EventType;

namespace {
using Handler = void (ButtonRowPanel::*)(platform::Event&);
// Entry i belongs to button a(i + 1). Adding and removing listeners both read this table, so
// remfun takes off exactly what addfun put on.
constexpr Handler kHandlers[ButtonRowPanel::kButtons] = {&ButtonRowPanel::a1fun, &ButtonRowPanel::a2fun,
                                                          &ButtonRowPanel::a3fun, &ButtonRowPanel::a4fun,
                                                          &ButtonRowPanel::a5fun};
std::string buttonName(int i) { return "a" + std::to_string(i + 1); }
}  // namespace

ButtonRowPanel::ButtonRowPanel(std::string_view clipName, double dimmed)
    : allmc::LibraryClip(clipName), dimmed_(dimmed) {
  // The instance name is the same whichever clip the panel is built from.
  setName("mcBet");
  requireClips({"a1", "a2", "a3", "a4", "a5", "reset"});
}

void ButtonRowPanel::a1fun(platform::Event&) { press(1); }
void ButtonRowPanel::a2fun(platform::Event&) { press(2); }
void ButtonRowPanel::a3fun(platform::Event&) { press(3); }
void ButtonRowPanel::a4fun(platform::Event&) { press(4); }
void ButtonRowPanel::a5fun(platform::Event&) { press(5); }

void ButtonRowPanel::addfun() {
  for (int i = 0; i < kButtons; ++i) {
    auto& button = child(buttonName(i));
    button.addEventListener(EventType::Click, this, kHandlers[i]);
    button.setAlpha(1);
  }
}

void ButtonRowPanel::remfun() {
  for (int i = 0; i < kButtons; ++i) {
    auto& button = child(buttonName(i));
    button.removeEventListener(EventType::Click, this, kHandlers[i]);
    button.setAlpha(dimmed_);
  }
}

void ButtonRowPanel::prepareHint(platform::Clip& hint) {
  hint.setVisible(false);
  // The script is held by the clip it refers to.
  hint.addFrameScript(1, [&hint] {
    hint.stop();
    hint.setVisible(false);
  });
}

void ButtonRowPanel::playHint(platform::Clip& hint) {
  hint.setVisible(true);
  // Starting on frame 2 steps past the script on frame 1, which would stop and hide the hint at
  // once; it runs when the clip loops, so prepareHint must have been called before.
  hint.gotoAndPlay(2);
}

}  // namespace game
