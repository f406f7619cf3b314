// The game's window carries the game's name, as the runtime was given it.
// SDL's dummy video driver stands in for a display.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <string>

#include "game/shell/boot.h"
#include "platform/sdl/window.h"
#include "platform/system/app.h"
#include "support/harness.h"

namespace {

std::string shownWindowTitle() {
  for (Uint32 id = 1; id < 64; ++id)
    if (SDL_Window* window = SDL_GetWindowFromID(id)) return SDL_GetWindowTitle(window);
  return "no window";
}

TEST(GameWindow, IsTitledWithTheGamesName) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  testsupport::Harness h;
  std::string title;
  platform::runShown(
      [&](const std::function<void()>&) {
        title = shownWindowTitle();
        return 0;
      },
      [] {}, game::windowOptions());
  unsetenv("SDL_VIDEODRIVER");
  platform::clearExitRequest();
  EXPECT_EQ(title, "卡牌联赛");
}

}  // namespace
