/*
 * Resets the platform's shared state around each harness and drives it through a Driver that runs
 * one runtime tick per step. The stage and runtime are reached through free functions and belong
 * to no harness, so building or destroying one resets them for another that is still alive.
 */
#include "support/harness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <unistd.h>

#include "platform/display/stage.h"
#include "platform/runtime.h"
#include "platform/system/app.h"
#include "platform/system/random.h"
#include "platform/time/clock.h"

namespace testsupport {

std::filesystem::path makeTempDir(const std::string& prefix) {
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // The process id and counter keep running tests apart; a folder left by an earlier process with
  // the same id is cleared here.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

namespace {
// Runs before the driver member is built: a fresh runtime for every harness.
std::filesystem::path freshRuntime(std::uint64_t seed) {
  platform::resetStage();
  platform::resetForTest();
  platform::clearExitRequest();
  platform::seedRandom(seed);
  return makeTempDir("cardleague-test");
}
}  // namespace

// storeDir_ is declared before driver_, so the resets in freshRuntime are done before
// platform::stage() is handed to the driver. Swapping the members would break that.
Harness::Harness(std::uint64_t seed)
    : storeDir_(freshRuntime(seed)),
      driver_(platform::stage(), [] { platform::runTick(); },
              [] { return platform::clock().frameIntervalMs(); }) {}

Harness::~Harness() {
  platform::resetStage();
  platform::resetForTest();
  std::error_code ec;
  std::filesystem::remove_all(storeDir_, ec);
}

bool Harness::visible(const std::string& path) {
  // A path that finds no object counts as not visible.
  auto* o = driver_.tryFind(path);
  return o && o->visible();
}

std::string Harness::script(const std::string& lines) {
  std::istringstream in(lines);
  std::ostringstream out, err;
  int status = platform::runScript(driver_, in, out, err);
  EXPECT_EQ(status, 0) << err.str();
  return out.str();
}

}  // namespace testsupport
