#pragma once
// Hero records for the engine's tests: four heroes of the hero table exactly
// as the game data gives them, and small builders for made-up heroes.
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "game/battle/engine/dice.h"
#include "game/velk/hero.h"

namespace battle::test {

// A skill from named fields, e.g. skill({{"jn", 160}, {"jnbs", 2}, {"jncdsx", 7}});
// every field not named stays absent.
velk::Skill skill(std::initializer_list<std::pair<std::string_view, velk::Num>> fields);

// A hero at full life (`xlsx` = `xl`), not stunned, not invincible, all four
// remaining cooldowns 0 and every other skill field absent.
velk::Hero makeHero(int id, double xl, double wlsh, velk::Num fq, double hj);

// A hero whose four skills are never ready (remaining cooldowns absent).
velk::Hero idleHero(int id, double xl = 2000);

// Sets one slot, keeping its remaining cooldown (0 unless the skill says otherwise).
void setSkill(velk::Hero& hero, int slot, velk::Skill skill);

velk::Hero hero2();
velk::Hero hero20();
velk::Hero hero23();
velk::Hero hero43();

// Five idle heroes with IDs first..first+4.
std::vector<velk::Hero> idleTeam(int first);

// A source that answers the given fractions in turn, then repeats the last.
RandomSource fractions(std::initializer_list<double> values);
// A source that always answers u.
RandomSource always(double u);
// The game's seeded generator.
RandomSource seeded(unsigned long long seed);

}  // namespace battle::test
