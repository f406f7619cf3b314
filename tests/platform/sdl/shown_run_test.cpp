// A run that something else drives (a script), shown in a window: closing
// the window or SIGTERM ends it at once, also in the middle of a long wait
// and also when its ticks run behind the frame rate. SDL's dummy video
// driver stands in for a display.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/display/stage.h"
#include "platform/headless/driver.h"
#include "platform/runtime.h"
#include "platform/sdl/window.h"
#include "platform/system/app.h"
#include "platform/time/clock.h"
#include "support/harness.h"

namespace {

using std::chrono::milliseconds;

struct Ending {
  const char* name;
  std::function<void()> happen;  // from inside a tick
  milliseconds tickTakes;        // how long each tick of the game takes
};

class ShownRun : public ::testing::TestWithParam<Ending> {
 protected:
  void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }
  void TearDown() override {
    unsetenv("SDL_VIDEODRIVER");
    platform::clearExitRequest();
  }
};

void pushQuit() {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

TEST_P(ShownRun, EndsALongWaitAtOnce) {
  testsupport::Harness h;
  int ticks = 0;
  auto tickOnce = [&] {
    platform::runTick();
    std::this_thread::sleep_for(GetParam().tickTakes);
    if (++ticks == 3) GetParam().happen();
  };
  const auto started = std::chrono::steady_clock::now();
  const int status = platform::runShown(
      [](const std::function<void()>& tick) {
        platform::Driver driver(platform::stage(), tick, [] { return platform::clock().frameIntervalMs(); });
        driver.stopWhen([] { return platform::exitRequested(); });
        driver.wait(10 * 60 * 1000);
        return platform::exitRequested() ? platform::exitCode() : 1;
      },
      tickOnce);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(platform::exitRequested());
  EXPECT_LT(ticks, 10);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
}

INSTANTIATE_TEST_SUITE_P(Endings, ShownRun,
                         ::testing::Values(Ending{"WindowClosed", pushQuit, milliseconds(0)},
                                           Ending{"Sigterm", [] { ::raise(SIGTERM); }, milliseconds(0)},
                                           Ending{"WindowClosedWhileBehind", pushQuit, milliseconds(60)},
                                           Ending{"SigtermWhileBehind", [] { ::raise(SIGTERM); }, milliseconds(60)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
