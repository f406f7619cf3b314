#include "game/minigames/minigame_screens.h"

#include <memory>
#include <string>

#include "game/minigames/ysyan.h"
#include "game/minigames/yxzjn.h"
#include "game/shell/boot.h"
#include "game/shell/index.h"
#include "platform/headless/driver.h"

namespace game {

namespace {

template <class Screen>
void openOnRoot(const std::string& className) {
  index* root = index::root();
  if (!root) throw platform::DriverError("open " + className + " needs the game's root; none is running");
  root->addChild(std::make_shared<Screen>());
}

}  // namespace

void registerMiniGameScreens() {
  registerScreen("yxzjn", [] { openOnRoot<yxzjn>("yxzjn"); });
  registerScreen("ysyan", [] { openOnRoot<ysyan>("ysyan"); });
}

}  // namespace game
