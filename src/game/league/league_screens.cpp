/*
 * Registers an opener for each of two screens under its class name. When run, an opener gets the
 * root from rootToOpen, builds a new screen, sets its x and adds it to the root.
 */
#include "game/league/league_screens.h"

#include <memory>
#include <string>

#include "game/league/HeroSms.h"
#include "game/league/kpsc.h"
#include "game/shell/boot.h"
#include "game/shell/index.h"
#include "platform/headless/driver.h"

namespace game {

namespace {

template <class Screen>
void openOnRoot(const std::string& className, double x = 0) {
  index& root = rootToOpen(className);
  auto screen = std::make_shared<Screen>();
  screen->setX(x);
  root.addChild(screen);
}

}  // namespace

void registerLeagueScreens() {
  registerScreen("HeroSms", [] { openOnRoot<HeroSms>("HeroSms"); });
  registerScreen("kpsc", [] { openOnRoot<kpsc>("kpsc", kpsc::kPlaceX); });
}

}  // namespace game
