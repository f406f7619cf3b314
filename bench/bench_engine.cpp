// Whole battles with the battle engine alone: set-up (both teams copied onto
// the battle's records), tactics picks, rounds with the random chooser on
// both rows, landings and the per-frame watch, until an end is announced.
// Prints rounds a second and the program's own count of heap allocations per
// battle, in all and inside the round loop.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "game/battle/engine/battle.h"
#include "game/velk/hero_codec.h"
#include "game/velk/hero_table.h"
#include "platform/system/log.h"
#include "platform/system/random.h"

namespace {

std::atomic<std::int64_t> allocations{0};

// Kept out of line so that the compiler never pairs the delete operators
// below with malloc itself.
[[gnu::noinline]] void release(void* block) noexcept { std::free(block); }

}  // namespace

// Every heap allocation of this program passes here and is counted.
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete(void* block, std::size_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t) noexcept { release(block); }

namespace {

using battle::Battle;
using battle::BattleRules;
using battle::Side;

// Five heroes of the table from `first` on, as a battle copies them.
std::vector<velk::Hero> tableTeam(int first) {
  std::vector<velk::Hero> team;
  for (int id = first; id < first + 5; ++id) team.push_back(velk::deepCopy(velk::herobject::hero(id)));
  return team;
}

void pickTactics(Battle& battle) {
  battle.pickTactics(Side::Bottom, battle.drawTacticsOffers()[0]);
  battle.pickOpponentTactics();
}

void frame(Battle& battle) {
  if (battle.watch().tenRoundMark) pickTactics(battle);
}

struct BattleCount {
  int rounds = 0;
  std::int64_t roundLoopAllocations = 0;
};

// One whole battle in `battle`, set-up included: the teams are copied onto
// its records, as every battle starts from fresh copies.
BattleCount playAutomaticBattle(Battle& battle, const std::vector<velk::Hero>& bottom,
                                const std::vector<velk::Hero>& top) {
  battle.restart(BattleRules::leagueAutomatic(), bottom, top, 2, 0);
  pickTactics(battle);
  const std::int64_t before = allocations.load(std::memory_order_relaxed);
  int rounds = 0;
  while (!battle.over()) {
    battle.playAutomaticRound();
    frame(battle);
    battle.landAll();
    frame(battle);
    ++rounds;
  }
  return {rounds, allocations.load(std::memory_order_relaxed) - before};
}

void BM_AutomaticBattle(benchmark::State& state) {
  platform::LogCapture quiet;  // the set-up writes a debug line per battle
  const std::vector<velk::Hero> bottom = tableTeam(31);
  const std::vector<velk::Hero> top = tableTeam(60);
  auto random = std::make_shared<platform::Random>(2024);
  // Built once, like a screen that plays battle after battle; every battle
  // below begins with restart().
  Battle battle(BattleRules::leagueAutomatic(), bottom, top, 2, 0, [random] { return random->uniform(); });
  std::int64_t rounds = 0;
  std::int64_t roundLoopAllocations = 0;
  const std::int64_t before = allocations.load(std::memory_order_relaxed);
  for (auto _ : state) {
    const BattleCount count = playAutomaticBattle(battle, bottom, top);
    rounds += count.rounds;
    roundLoopAllocations += count.roundLoopAllocations;
  }
  const auto battles = static_cast<double>(state.iterations());
  const auto all = static_cast<double>(allocations.load(std::memory_order_relaxed) - before);
  state.SetItemsProcessed(state.iterations());
  state.counters["rounds_per_battle"] = benchmark::Counter(static_cast<double>(rounds) / battles);
  state.counters["rounds_per_s"] = benchmark::Counter(static_cast<double>(rounds), benchmark::Counter::kIsRate);
  state.counters["allocs_per_battle"] = benchmark::Counter(all / battles);
  state.counters["round_loop_allocs_per_battle"] = benchmark::Counter(static_cast<double>(roundLoopAllocations) / battles);
}
BENCHMARK(BM_AutomaticBattle);

}  // namespace
