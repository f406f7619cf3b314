// The frame ticks of the title with the recipe puzzle's level map up and
// idle (the map follows the stored highest level on every idle frame), on a
// save store with nothing under "tyzdj" and on one that holds an array of
// half a million entries there (a value of the wrong kind, just under the
// store's 1 MiB cap). Each iteration is one tick; "slowest_ms" is the
// slowest tick measured. The stored value must cost no tick a millisecond:
//   build/default/bench/bench_level_map --benchmark_repetitions=3
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "headless_game.h"
#include "game/shell/index_state.h"
#include "platform/display/stage.h"
#include "platform/headless/driver.h"
#include "platform/runtime.h"
#include "platform/store/store.h"
#include "platform/system/log.h"
#include "platform/time/clock.h"

namespace {

constexpr std::size_t kEntries = 500000;

std::filesystem::path storeWith(bool largeLevel) {
  auto dir = std::filesystem::temp_directory_path() / "cardleague-bench-level-map";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  if (largeLevel) {
    platform::Store store(game::IndexState::kStoreName, dir);
    store.set("tyzdj", platform::Value(platform::Array(kEntries, platform::Value(0))));
    store.flush();
  }
  return dir;
}

// The game as `cardleague --headless` starts it on `store`, the level map
// opened from the title's `kais` and shown for a moment.
platform::Driver openLevelMap(const std::filesystem::path& store) {
  bench::bootHeadless(store);
  platform::Driver driver(platform::stage(), [] { platform::runTick(); },
                          [] { return platform::clock().frameIntervalMs(); });
  driver.frames(2);
  driver.tap("kais");
  driver.wait(1000);
  return driver;
}

// range(0): 1 with the large stored value, 0 without.
void BM_LevelMapIdleTick(benchmark::State& state) {
  platform::LogCapture quiet;
  const auto store = storeWith(state.range(0) == 1);
  openLevelMap(store);
  double slowestMs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    platform::runTick();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    slowestMs = std::max(slowestMs, took.count());
  }
  state.counters["slowest_ms"] = slowestMs;
  bench::takeDown();
  std::filesystem::remove_all(store);
}

}  // namespace

BENCHMARK(BM_LevelMapIdleTick)->ArgName("large_tyzdj")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
