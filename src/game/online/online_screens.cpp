/*
 * Registers three openers by name, each adding a freshly built screen as a child of the root. The
 * two battles share one template that checks both teams first.
 */
#include "game/online/online_screens.h"

#include <memory>
#include <string>

#include "game/online/webGame.h"
#include "game/online/wfbgame.h"
#include "game/online/wgame.h"
#include "game/shell/boot.h"
#include "game/shell/index.h"
#include "platform/headless/driver.h"

namespace game {

namespace {

template <class Screen>
void openOnlineBattle(const std::string& className) {
  index& root = rootToOpen(className);
  // Checked before the screen is constructed, so a roster of four, for example, throws and adds
  // nothing to the root.
  if (IndexState::heroArr.size() != 5 || IndexState::herowebArr.size() != 5)
    throw platform::DriverError("open " + className + " needs a roster and an opponent team of five heroes");
  root.addChild(std::make_shared<Screen>());
}

}  // namespace

void registerOnlineScreens() {
  registerScreen("webGame", [] { rootToOpen("webGame").addChild(std::make_shared<webGame>()); });
  registerScreen("wgame", [] { openOnlineBattle<wgame>("wgame"); });
  registerScreen("wfbgame", [] { openOnlineBattle<wfbgame>("wfbgame"); });
}

}  // namespace game
