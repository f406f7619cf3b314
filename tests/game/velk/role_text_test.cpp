// Role texts promise no more than the skills give: every claim about whom a
// hero helps (itself, a teammate, the own side) is backed by a skill of that
// target kind with that effect.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/velk/hero_table.h"

namespace {

using velk::Skill;

bool heals(const Skill& s) { return s.jnhf > 0 || s.jnbs < 0; }
bool shields(const Skill& s) { return s.jnwd.present(); }
bool strengthens(const Skill& s) { return s.gjladd > 0 || s.fqadd > 0; }

bool onSelf(const Skill& s) { return s.jf == 1 || s.jf == 2; }  // kind 2 may pick the caster too
bool onTeammate(const Skill& s) { return s.jf == 2; }
bool onWholeSide(const Skill& s) { return s.jf == 2 && s.jnmb == 5; }

struct Claim {
  const char* phrase;
  std::function<bool(const Skill&)> whom;
  std::function<bool(const Skill&)> effect;
};

const std::vector<Claim>& claims() {
  static const std::vector<Claim> all = {
      {"能令己方无敌", onTeammate, shields}, {"能令队友无敌", onTeammate, shields},
      {"能令自身无敌", onSelf, shields},     {"群体治疗", onWholeSide, heals},
      {"治疗队友", onTeammate, heals},       {"自我治疗", onSelf, heals},
      {"强化队友", onTeammate, strengthens}, {"强化自身", onSelf, strengthens},
  };
  return all;
}

// Words that say whom a skill reaches; each must stand inside a known claim.
constexpr const char* kWhomWords[] = {"己方", "队友", "自身", "自我", "群体治疗"};

void eraseAll(std::string& text, const std::string& phrase) {
  for (std::size_t at; (at = text.find(phrase)) != std::string::npos;) text.erase(at, phrase.size());
}

}  // namespace

TEST(RoleTexts, EveryClaimAboutWhomAHeroHelpsIsBackedByASkill) {
  for (int id = 1; id <= velk::kHeroCount; ++id) {
    const velk::Hero& hero = velk::herobject::hero(id);
    std::string rest = hero.yxsm.value_or("");
    SCOPED_TRACE("hero " + std::to_string(id) + " " + rest);
    for (const Claim& claim : claims()) {
      if (rest.find(claim.phrase) == std::string::npos) continue;
      bool backed = false;
      for (const Skill& skill : hero.skills) backed = backed || (claim.whom(skill) && claim.effect(skill));
      EXPECT_TRUE(backed) << "claims " << claim.phrase;
      eraseAll(rest, claim.phrase);
    }
    for (const char* word : kWhomWords) EXPECT_EQ(rest.find(word), std::string::npos) << "an unchecked claim: " << word;
  }
}
