// Whole battles through their real screens, headless under the virtual
// clock, nothing drawn:
// - the automatic league battle: the cards pop in, the start button and the
//   tactics picks are tapped as a player taps them, rounds run on the
//   screen's timers with their skill cards' flights, and the per-frame watch
//   runs every tick until it shows the end popup, which is then confirmed;
// - the quick match: both players tap hero card, skill tab, use button and
//   target every round (the test suite's quick-match player), each skill
//   lands when its card arrives, up to the end popup and its confirm.
// Counters: the ticks one battle takes ("ticks") and how many such ticks a
// second of processor time holds ("ticks_per_second"; the game needs 30).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "game/battle/game.h"
#include "game/battle/gamepk.h"
#include "game/battle/quick_match_player.h"
#include "game/shell/index_state.h"
#include "game/velk/hero_codec.h"
#include "game/velk/hero_table.h"
#include "platform/ads/advert_service.h"
#include "platform/ads/local_advert_provider.h"
#include "platform/display/stage.h"
#include "platform/headless/driver.h"
#include "platform/runtime.h"
#include "platform/system/log.h"
#include "platform/system/random.h"
#include "platform/time/clock.h"
#include "platform/tween/tween.h"

namespace {

constexpr int kRoster[5] = {31, 32, 33, 34, 35};
constexpr int kTickLimit = 30 * 60 * 10;  // ten minutes of play: beyond any battle's draw

std::filesystem::path benchStoreDir() {
  auto dir = std::filesystem::temp_directory_path() / "cardleague-bench-battle";
  std::filesystem::create_directories(dir);
  return dir;
}

// A fresh run: runtime, statics with the roster of five, adverts off.
void freshRun(std::uint64_t seed, const std::filesystem::path& store) {
  platform::resetStage();
  platform::resetForTest();
  platform::seedRandom(seed);
  game::IndexState::setUp(store);
  for (int id : kRoster) game::IndexState::heroArr.push_back(velk::deepCopy(velk::herobject::hero(id)));
}

// Plays the battle to its end popup and confirms it; answers the ticks.
int playBattle(platform::Driver& driver) {
  auto screen = std::make_shared<game::game>();
  platform::stage().addChild(screen);
  driver.tap("bsGO");
  int ticks = 0;
  for (; ticks < kTickLimit && screen->gameover() == 0; ++ticks) {
    if (screen->picker() && !platform::isTweening(*screen->picker())) driver.tap("jiaA");
    platform::runTick();
  }
  driver.tap("nexta");
  return ticks;
}

// Plays the quick match to its end popup, both players moving by hand, and
// confirms the popup; answers the ticks.
int playQuickMatch(platform::Driver& driver) {
  auto match = std::make_shared<game::gamepk>();
  platform::stage().addChild(match);
  driver.tap("bsGO");
  std::ostringstream quiet;
  int ticks = 0;
  while (ticks < kTickLimit && match->gameover() == 0) {
    const std::optional<battle::Side> side = match->moving();
    const std::optional<quickplayer::Move> move = side ? quickplayer::choose(*match, *side) : std::nullopt;
    if (!move) {
      platform::runTick();
      ++ticks;
      continue;
    }
    for (const std::string& line : quickplayer::taps(*move)) driver.runLine(line, quiet);
    ticks += 30;  // the panel's one-second slide-in
  }
  driver.tap("nexta");
  return ticks;
}

// Plays whole battles with `play`, each from a fresh run, and reports the
// ticks one battle takes and the ticks a second of processor time holds.
void wholeBattles(benchmark::State& state, int (*play)(platform::Driver&)) {
  platform::LogCapture quiet;
  platform::LocalAdvertOptions off;
  off.enabled = false;
  platform::setAdverts(std::make_unique<platform::LocalAdvertProvider>(off));
  const auto store = benchStoreDir();
  platform::Driver driver(platform::stage(), [] { platform::runTick(); },
                          [] { return platform::clock().frameIntervalMs(); });
  std::uint64_t seed = 1;
  std::int64_t ticks = 0;
  for (auto _ : state) {
    state.PauseTiming();
    freshRun(seed++ % 8 + 1, store);
    state.ResumeTiming();
    ticks += play(driver);
  }
  state.counters["ticks"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kAvgIterations);
  state.counters["ticks_per_second"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
  platform::resetStage();
  platform::resetForTest();
  platform::setAdverts(nullptr);
  std::filesystem::remove_all(store);
}

void BM_WholeAutomaticBattle(benchmark::State& state) { wholeBattles(state, playBattle); }

void BM_WholeQuickMatch(benchmark::State& state) { wholeBattles(state, playQuickMatch); }

}  // namespace

BENCHMARK(BM_WholeAutomaticBattle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeQuickMatch)->Unit(benchmark::kMillisecond);
