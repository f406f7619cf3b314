#include "game/minigames/minigame_screens.h"

#include <memory>
#include <string>

#include "game/minigames/cup_table.h"
#include "game/minigames/ysxin.h"
#include "game/minigames/ysyan.h"
#include "game/minigames/yxzjn.h"
#include "game/shell/boot.h"
#include "game/shell/index.h"
#include "platform/headless/driver.h"

namespace game {

namespace {

template <class Screen>
void openOnRoot(const std::string& className) {
  index& root = rootToOpen(className);
  root.addChild(std::make_shared<Screen>());
}

}  // namespace

void registerMiniGameScreens() {
  registerScreen("yxzjn", [] { openOnRoot<yxzjn>("yxzjn"); });
  registerScreen("ysyan", [] { openOnRoot<ysyan>("ysyan"); });
  registerScreen("ysxin", [] { openOnRoot<ysxin>("ysxin"); });
  // The cup game is played on its table, which holds its stake panel.
  registerScreen("xzcbm", [] { openOnRoot<CupTable>("xzcbm"); });
}

}  // namespace game
