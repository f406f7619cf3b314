// Whole battles with the battle engine alone: set-up, tactics picks, rounds
// with the random chooser on both rows, landings and the per-frame watch,
// until an end is announced.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "game/battle/engine/battle.h"
#include "game/velk/hero_codec.h"
#include "game/velk/hero_table.h"
#include "platform/system/log.h"
#include "platform/system/random.h"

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

int playAutomaticBattle(const std::vector<velk::Hero>& bottom, const std::vector<velk::Hero>& top,
                        battle::RandomSource random) {
  Battle battle(BattleRules::leagueAutomatic(), bottom, top, 2, 0, std::move(random));
  pickTactics(battle);
  int rounds = 0;
  while (!battle.over()) {
    battle.playAutomaticRound();
    frame(battle);
    battle.landAll();
    frame(battle);
    ++rounds;
  }
  return rounds;
}

void BM_AutomaticBattle(benchmark::State& state) {
  platform::LogCapture quiet;  // the set-up writes a debug line per battle
  const std::vector<velk::Hero> bottom = tableTeam(31);
  const std::vector<velk::Hero> top = tableTeam(60);
  auto random = std::make_shared<platform::Random>(2024);
  std::int64_t rounds = 0;
  for (auto _ : state) {
    rounds += playAutomaticBattle(bottom, top, [random] { return random->uniform(); });
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["rounds_per_battle"] = benchmark::Counter(static_cast<double>(rounds) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_AutomaticBattle);

}  // namespace
