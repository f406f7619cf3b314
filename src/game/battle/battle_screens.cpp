/*
 * Connects screen names with functions that build the battle screens and add them to the root. The
 * two league battles share one template, which looks up the root first and then checks the roster,
 * so a missing root is reported before a wrong roster.
 */
#include "game/battle/battle_screens.h"

#include <memory>
#include <string>

#include "game/battle/fbgame.h"
#include "game/battle/game.h"
#include "game/battle/gamepk.h"
#include "game/battle/gamesms.h"
#include "game/shell/boot.h"
#include "game/shell/index.h"
#include "platform/headless/driver.h"

namespace game {

namespace {

// The count must match exactly: four heroes are refused just as six are.
void needRoster(const std::string& className) {
  const std::size_t held = IndexState::heroArr.size();
  if (held != battle::kRowSize) {
    throw platform::DriverError("open " + className + " needs a roster of five heroes; the roster holds " +
                                std::to_string(held));
  }
}

template <class Screen>
void openLeagueBattle(const std::string& className) {
  index& root = rootToOpen(className);
  needRoster(className);
  root.addChild(std::make_shared<Screen>());
}

}  // namespace

void registerBattleScreens() {
  registerScreen("game", [] { openLeagueBattle<class game>("game"); });
  registerScreen("fbgame", [] { openLeagueBattle<fbgame>("fbgame"); });
  // This screen and the next need only the root, so they skip the roster check.
  registerScreen("gamepk", [] { rootToOpen("gamepk").addChild(std::make_shared<gamepk>()); });
  registerScreen("gamesms", [] { rootToOpen("gamesms").addChild(std::make_shared<gamesms>()); });
}

}  // namespace game
