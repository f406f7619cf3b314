/*
 * Builds hero records and scripted random sources for the engine tests. makeHero lays down a
 * neutral record, idleHero takes its skills out of play, and the table heroes fill their slots
 * through skill and setSkill, with slots numbered from 1. The random sources are closures, and
 * those that advance keep their state behind shared pointers, so a copy carries on where the other
 * one stopped.
 */
#include "hero_fixtures.h"

#include <algorithm>
#include <memory>

#include <stdexcept>
#include <string>

#include "platform/system/log.h"
#include "platform/system/random.h"

namespace battle::test {

namespace {
// Keeps the engine's debug lines (team listings, refused moves) out of the test output.
platform::LogCapture quietLog;
}  // namespace

velk::Skill skill(std::initializer_list<std::pair<std::string_view, velk::Num>> fields) {
  // Built on the first call, so skill() already works while another file's globals are being set
  // up, as the constants in resolution_test.cpp need.
  static const std::pair<std::string_view, velk::Num velk::Skill::*> kMembers[] = {
      {"jn", &velk::Skill::jn},         {"jnbs", &velk::Skill::jnbs},     {"wlshbs", &velk::Skill::wlshbs},
      {"wlbj", &velk::Skill::wlbj},     {"jnhf", &velk::Skill::jnhf},     {"jnyx", &velk::Skill::jnyx},
      {"jnjj", &velk::Skill::jnjj},     {"jnwd", &velk::Skill::jnwd},     {"gjladd", &velk::Skill::gjladd},
      {"fqadd", &velk::Skill::fqadd},   {"jnxx", &velk::Skill::jnxx},     {"jnmb", &velk::Skill::jnmb},
      {"jf", &velk::Skill::jf},         {"jncd", &velk::Skill::jncd},     {"jncdsx", &velk::Skill::jncdsx},
  };
  velk::Skill result;
  // Fields are applied in list order, so a name given twice keeps its last value.
  for (const auto& [name, value] : fields) {
    bool known = false;
    for (const auto& [member, pointer] : kMembers) {
      if (member == name) {
        result.*pointer = value;
        known = true;
      }
    }
    // A mistyped name throws instead of quietly leaving the field absent.
    if (!known) throw std::invalid_argument("no skill field " + std::string(name));
  }
  return result;
}

velk::Hero makeHero(int id, double xl, double wlsh, velk::Num fq, double hj) {
  velk::Hero hero;
  hero.ID = id;
  hero.xl = xl;
  hero.xlsx = xl;
  hero.wlsh = wlsh;
  hero.fq = fq;
  hero.hj = hj;
  hero.wd = 0;
  hero.wshj = 0;
  hero.sjcs = 5;
  for (velk::Skill& skill : hero.skills) {
    skill.jn = 0;
    skill.jncd = 0;
  }
  return hero;
}

velk::Hero idleHero(int id, double xl) {
  velk::Hero hero = makeHero(id, xl, 100, 40, 80);
  // Replaces the 0 from makeHero, so this has to follow that call.
  for (velk::Skill& skill : hero.skills) skill.jncd = velk::Num::absent();
  return hero;
}

void setSkill(velk::Hero& hero, int slot, velk::Skill skill) {
  // A skill that names no jncd takes over the slot's: 0 on a makeHero record, absent on an idle
  // hero, where the new skill therefore stays unready. It has to be read before the slot is
  // overwritten.
  if (skill.jncd.isAbsent()) skill.jncd = hero.skill(slot).jncd;
  hero.skill(slot) = skill;
}

velk::Hero hero2() {
  velk::Hero h = makeHero(2, 1800, 130, 50, 75);
  h.gmjg = 2500;
  setSkill(h, 1, skill({{"jn", 160}, {"jnbs", 2}, {"jnmb", 5}, {"jncdsx", 7}}));
  setSkill(h, 2, skill({{"jn", 240}, {"jnbs", 4}, {"jncdsx", 5}}));
  // Heals twice: 300 flat through jnhf, and a spell value of -100 - 4 * 50 = -300 before the
  // armour term.
  setSkill(h, 3, skill({{"jn", -100}, {"jnbs", -4}, {"jnhf", 300}, {"jf", 2}, {"jncdsx", 10}}));
  setSkill(h, 4, skill({{"jn", 270}, {"jnbs", 3}, {"jnmb", 5}, {"jncdsx", 20}}));
  return h;
}

velk::Hero hero20() {
  velk::Hero h = makeHero(20, 1800, 150, 55, 75);
  h.gmjg = 4000;
  setSkill(h, 1, skill({{"jn", 260}, {"jnbs", 1}, {"jnmb", 5}, {"jncdsx", 6}}));
  // A critical roll adds wlbj to wlshbs: (2 + 3) * 150 = 750 in place of 2 * 150 = 300.
  setSkill(h, 2, skill({{"jn", 180}, {"wlshbs", 2}, {"wlbj", 3}, {"jncdsx", 6}}));
  setSkill(h, 3, skill({{"jn", 0}, {"jnbs", 10}, {"jncdsx", 13}}));
  setSkill(h, 4, skill({{"jn", 0}, {"jnjj", -70}, {"jnmb", 5}, {"jncdsx", 12}}));
  return h;
}

velk::Hero hero23() {
  velk::Hero h = makeHero(23, 2400, 180, 35, 80);
  h.gmjg = 3500;
  setSkill(h, 1, skill({{"jn", 200}, {"wlshbs", 1}, {"jnmb", 5}, {"jncdsx", 10}}));
  setSkill(h, 2, skill({{"jn", 0}, {"jnhf", 600}, {"jf", 1}, {"jncdsx", 8}}));
  setSkill(h, 3, skill({{"jn", 0}, {"gjladd", 90}, {"jf", 1}, {"jncdsx", 6}}));
  setSkill(h, 4, skill({{"jn", 0}, {"jnwd", 6}, {"jf", 1}, {"jncdsx", 12}}));
  return h;
}

velk::Hero hero43() {
  velk::Hero h = makeHero(43, 2400, 150, 35, 95);
  h.gmjg = 4500;
  setSkill(h, 1, skill({{"jn", 280}, {"wlshbs", 1}, {"jnxx", 0.7}, {"jncdsx", 8}}));
  setSkill(h, 2, skill({{"jn", 0}, {"jnmb", 5}, {"jf", 2}, {"jncdsx", 20}}));
  setSkill(h, 3, skill({{"jn", 0}, {"jnhf", -500}, {"jncdsx", 12}}));
  setSkill(h, 4, skill({{"jn", 50}, {"wlshbs", 4}, {"jnyx", 3}, {"jnxx", 0.5}, {"jncdsx", 23}}));
  // Added to the target's cooldown lengths on a cast, so a length of 5 becomes 4.
  h.jnaddcd = {-1, -1, -1, -1};
  return h;
}

std::vector<velk::Hero> idleTeam(int first) {
  std::vector<velk::Hero> team;
  for (int i = 0; i < 5; ++i) team.push_back(idleHero(first + i));
  return team;
}

RandomSource fractions(std::initializer_list<double> values) {
  auto list = std::make_shared<std::vector<double>>(values);
  auto next = std::make_shared<std::size_t>(0);
  return [list, next] {
    // The index stops at the last entry while the counter runs on: fractions({0.1, 0.9}) yields
    // 0.1, 0.9, 0.9 and so on.
    double u = (*list)[std::min(*next, list->size() - 1)];
    ++*next;
    return u;
  };
}

RandomSource always(double u) {
  return [u] { return u; };
}

RandomSource seeded(unsigned long long seed) {
  // Shared, so copies of the source draw from one sequence instead of each repeating it.
  auto random = std::make_shared<platform::Random>(seed);
  return [random] { return random->uniform(); };
}

}  // namespace battle::test
