// The game binary: reads the command line, brings up the runtime, builds the
// game on the stage and then either opens the window, runs an automation
// script, or writes one screenshot.
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/shell/boot.h"
#include "platform/ads/advert_service.h"
#include "platform/display/stage.h"
#include "platform/headless/driver.h"
#include "platform/headless/options.h"
#include "platform/headless/script_file.h"
#include "platform/runtime.h"
#include "platform/sdl/window.h"
#include "platform/sound/sound_system.h"
#include "platform/system/app.h"
#include "platform/system/language.h"
#include "platform/system/log.h"
#include "platform/system/printable.h"
#include "platform/system/random.h"
#include "platform/time/clock.h"

namespace {

void setUpRuntime(const platform::Options& o) {
  if (!o.logFile.empty() && !platform::setLogFile(o.logFile))
    std::cerr << "cardleague: cannot write the log file " << o.logFile << "; logging to stderr\n";
  if (!o.lang.empty()) platform::setLanguageOverride(o.lang);
  if (o.seed) {
    platform::seedRandom(*o.seed);
  } else {
    platform::debugLog("random seed ", platform::seedRandomFromEntropy());
  }
  if (o.headless) {
    platform::clock().useVirtualTime();
  } else {
    platform::clock().useRealTime();
  }
  platform::initSound({.headless = o.headless, .nowMs = {}});
}

// The driver stops ticking once the run is asked to end (the back key, or in
// a window its closing or SIGTERM), so a long `wait` ends there too.
platform::Driver makeDriver(std::function<void()> tick) {
  platform::Driver driver(platform::stage(), std::move(tick), [] { return platform::clock().frameIntervalMs(); });
  driver.stopWhen([] { return platform::exitRequested(); });
  return driver;
}

int runScript(std::istream& script, platform::Driver& driver) {
  int status = platform::runScript(driver, script, std::cout, std::cerr, [] { return platform::exitRequested(); });
  return status < 0 ? platform::exitCode() : status;
}

// An unknown --lang is not fatal: the run goes on in the system language.
void checkLanguage(platform::Options& o) {
  if (o.lang.empty() || platform::isLanguageTag(o.lang)) return;
  std::cerr << "cardleague: unknown language tag '" << platform::printable(o.lang)
            << "'; using the system language (" << platform::systemLanguage() << ")\n";
  o.lang.clear();
}

// A script or screenshot run; `tick` runs one tick of the game.
int runHeadless(const platform::Options& o, std::istream* script, std::function<void()> tick) {
  platform::Driver driver = makeDriver(std::move(tick));
  game::installDriverHooks(driver.hooks());
  if (script) return runScript(*script, driver);
  if (!o.screenshot.empty()) {
    try {
      driver.wait(1000);
      if (platform::exitRequested()) return platform::exitCode();  // closed or ended before the picture
      driver.screenshot(o.screenshot);
    } catch (const std::exception& e) {
      std::cerr << "cardleague: " << e.what() << '\n';
      return 1;
    }
    return 0;
  }
  driver.frames(1);
  return platform::exitRequested() ? platform::exitCode() : 0;
}

// Headless, or shown in a window tick by tick at the frame rate, the clock
// staying virtual so that the run goes as it does headless; else the game.
int run(const platform::Options& o, std::istream* script) {
  if (!o.headless) return game::runWindow();
  if (!o.window) return runHeadless(o, script, [] { platform::runTick(); });
  return platform::runShown([&](const std::function<void()>& tick) { return runHeadless(o, script, tick); },
                            platform::runTick, game::windowOptions());
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = platform::parseOptions(args, &error);
  if (!options) {
    std::cerr << "cardleague: " << platform::printable(error) << '\n' << platform::usageText();
    return 2;
  }
  if (options->help) {
    std::cout << platform::usageText();
    return 0;
  }
  checkLanguage(*options);
  // A script file is read whole before anything starts: one that cannot be
  // read to its end stops the run with one line and nothing done. Standard
  // input is read as the run goes.
  std::unique_ptr<std::istream> script;
  platform::StreamedScript standardInput;
  if (options->script == "-") {
    script = std::make_unique<std::istream>(&standardInput);
  } else if (!options->script.empty()) {
    std::optional<std::string> text = platform::readScript(options->script, &error);
    if (!text) {
      std::cerr << "cardleague: " << error << '\n';
      return 2;
    }
    script = std::make_unique<std::istringstream>(std::move(*text));
  }
  if (!options->script.empty() || !options->screenshot.empty()) options->headless = true;
  setUpRuntime(*options);
  int status = 0;
  try {
    game::boot(*options);
    if (std::string warning = game::storeWarning(*options); !warning.empty())
      std::cerr << "cardleague: " << platform::printable(warning) << '\n';
    status = run(*options, script.get());
    if (!standardInput.error().empty()) {
      std::cerr << "cardleague: " << standardInput.error() << '\n';
      status = 2;
    }
  } catch (const std::exception& e) {
    platform::debugLog("fatal: ", e.what());
    std::cerr << "cardleague: " << e.what() << '\n';
    status = 1;
  }
  game::shutdown();
  platform::shutdownSound();
  return status;
}
