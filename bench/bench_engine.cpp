// Whole battles with the battle engine alone: set-up, tactics picks, rounds
// with the random chooser on both rows, landings and the per-frame watch,
// until an end is announced.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "game/battle/engine/battle.h"
#include "platform/system/log.h"
#include "platform/system/random.h"

namespace {

using battle::Battle;
using battle::BattleRules;
using battle::Side;

velk::Hero benchHero(int id, double xl, double wlsh, double fq, double hj) {
  velk::Hero hero;
  hero.ID = id;
  hero.xl = xl;
  hero.xlsx = xl;
  hero.wlsh = wlsh;
  hero.fq = fq;
  hero.hj = hj;
  hero.wd = 0;
  hero.wshj = 0;
  for (velk::Skill& skill : hero.skills) {
    skill.jn = 0;
    skill.jncd = 0;
  }
  // An area spell, a critical physical hit with life steal, a stun, an own-row heal.
  hero.skill(1).jn = 160 + 10 * id;
  hero.skill(1).jnbs = 2;
  hero.skill(1).jnmb = 5;
  hero.skill(1).jncdsx = 7;
  hero.skill(2).jn = 180;
  hero.skill(2).wlshbs = 2;
  hero.skill(2).wlbj = 3;
  hero.skill(2).jnxx = 0.5;
  hero.skill(2).jncdsx = 5;
  hero.skill(3).jn = 50;
  hero.skill(3).wlshbs = 1;
  hero.skill(3).jnyx = 2;
  hero.skill(3).jnmb = 3;
  hero.skill(3).jncdsx = 9;
  hero.skill(4).jn = -100;
  hero.skill(4).jnbs = -4;
  hero.skill(4).jnhf = 300;
  hero.skill(4).jf = 2;
  hero.skill(4).jncdsx = 10;
  return hero;
}

std::vector<velk::Hero> benchTeam(int first) {
  std::vector<velk::Hero> team;
  for (int i = 0; i < 5; ++i) team.push_back(benchHero(first + i, 1800 + 200 * i, 100 + 20 * i, 30 + 10 * i, 70 + 5 * i));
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
  const std::vector<velk::Hero> bottom = benchTeam(1);
  const std::vector<velk::Hero> top = benchTeam(6);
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
