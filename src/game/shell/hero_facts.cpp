/*
 * Copies one hero table row into the art's HeroInfo, with its four skills classified, and keeps
 * missing skill numbers apart from zero.
 */
#include "game/shell/hero_facts.h"

#include "game/velk/hero_table.h"

namespace game {

namespace {

art::SkillFacts skillFacts(const velk::Skill& s) {
  auto opt = [](velk::Num n) { return n.present() ? std::optional<double>(n.value()) : std::nullopt; };
  // Filled by position: the order must match the fields of art::SkillFacts.
  return {opt(s.jn), opt(s.jnbs), opt(s.wlshbs), opt(s.jnhf), opt(s.jnyx), opt(s.jnjj),
          opt(s.jnwd), opt(s.gjladd), opt(s.fqadd), opt(s.jnmb), opt(s.jf), opt(s.jncdsx)};
}

}  // namespace

art::HeroInfo heroInfo(int id) {
  const velk::Hero* h = velk::herobject::find(id);
  if (!h) return art::placeholderHero(id);
  art::HeroInfo info;
  info.id = id;
  info.name = h->name.value_or("");
  info.role = h->yxsm.value_or("");
  info.life = h->xlsx.value();
  info.attack = h->wlsh.value();
  // A hero with no fq leaves info.spell at its default.
  if (h->fq.present()) info.spell = h->fq.value();
  info.armour = h->hj.value();
  info.price = h->gmjg.value();
  for (int slot = 1; slot <= 4; ++slot) {
    const velk::Skill& skill = h->skill(slot);
    // Slots count from 1, the arrays from 0: slot 4 fills skills[3].
    info.skills[static_cast<std::size_t>(slot - 1)] = art::classifySkill(skillFacts(skill));
    info.skillTexts[static_cast<std::size_t>(slot - 1)] = skill.jntext.value_or("");
  }
  return info;
}

}  // namespace game
