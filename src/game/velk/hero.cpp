/*
 * Builds the table that ties the field names of a hero record to functions returning a pointer to
 * the matching member of a Hero. It holds the hero's own fields, then a block for each of the four
 * skills, then the cooldown changes. heroFields makes the table once and shares it, and sameHero
 * compares two heroes by handing it to codec::sameFields.
 */
#include "game/velk/hero.h"

#include <cstddef>
#include <deque>
#include <string>
#include <utility>

#include "game/velk/record_codec.h"

namespace velk {

namespace {

// Slot and member are template arguments, so each instance is a plain function whose address fits
// the getter pointer in HeroField. Slots count from 0.
template <std::size_t Slot, Num Skill::*Member>
Num* skillNumber(Hero& h) {
  return &(h.skills[Slot].*Member);
}

template <std::size_t Slot>
Text* skillText(Hero& h) {
  return &h.skills[Slot].jntext;
}

template <std::size_t Slot>
Num* cooldownChange(Hero& h) {
  return &h.jnaddcd[Slot];
}

// Exactly one of the two getters is set and the other is null, which tells a number field from a
// text field.
HeroField number(std::string_view name, Num* (*get)(Hero&)) { return {name, get, nullptr}; }
HeroField text(std::string_view name, Text* (*get)(Hero&)) { return {name, nullptr, get}; }

// A skill field's name with its slot digit ("jnbs3"). The field table holds
// string_views, so the built names live here for the whole run; a deque never
// moves its elements.
std::string_view slotName(std::string_view base, std::size_t slot) {
  static std::deque<std::string> names;
  // Names count from 1 and slots from 0, so "jnbs" with slot 2 gives "jnbs3". Each call adds a
  // string that is never removed, which stays bounded because heroFields builds the table once.
  names.push_back(std::string(base) + std::to_string(slot + 1));
  return names.back();
}

template <std::size_t Slot>
void addSkillBlock(std::vector<HeroField>& fields) {
  // The text field comes first and the 15 numbers follow in the order listed, 16 fields to a slot.
  fields.push_back(text(slotName("jntext", Slot), &skillText<Slot>));
  const std::pair<std::string_view, Num* (*)(Hero&)> numbers[] = {
      {"jn", &skillNumber<Slot, &Skill::jn>},
      {"jnbs", &skillNumber<Slot, &Skill::jnbs>},
      {"wlshbs", &skillNumber<Slot, &Skill::wlshbs>},
      {"wlbj", &skillNumber<Slot, &Skill::wlbj>},
      {"jnhf", &skillNumber<Slot, &Skill::jnhf>},
      {"jnyx", &skillNumber<Slot, &Skill::jnyx>},
      {"jnjj", &skillNumber<Slot, &Skill::jnjj>},
      {"jnwd", &skillNumber<Slot, &Skill::jnwd>},
      {"gjladd", &skillNumber<Slot, &Skill::gjladd>},
      {"fqadd", &skillNumber<Slot, &Skill::fqadd>},
      {"jnxx", &skillNumber<Slot, &Skill::jnxx>},
      {"jnmb", &skillNumber<Slot, &Skill::jnmb>},
      {"jf", &skillNumber<Slot, &Skill::jf>},
      {"jncd", &skillNumber<Slot, &Skill::jncd>},
      {"jncdsx", &skillNumber<Slot, &Skill::jncdsx>},
  };
  for (const auto& [base, get] : numbers) fields.push_back(number(slotName(base, Slot), get));
}

std::vector<HeroField> buildFields() {
  std::vector<HeroField> fields = {
      number("ID", &codec::member<&Hero::ID, Hero>),
      text("name", &codec::member<&Hero::name, Hero>),
      number("gmjg", &codec::member<&Hero::gmjg, Hero>),
      number("xl", &codec::member<&Hero::xl, Hero>),
      number("xlsx", &codec::member<&Hero::xlsx, Hero>),
      number("wlsh", &codec::member<&Hero::wlsh, Hero>),
      number("fq", &codec::member<&Hero::fq, Hero>),
      number("hj", &codec::member<&Hero::hj, Hero>),
      number("wd", &codec::member<&Hero::wd, Hero>),
      number("wshj", &codec::member<&Hero::wshj, Hero>),
      number("sjcs", &codec::member<&Hero::sjcs, Hero>),
      text("yxsm", &codec::member<&Hero::yxsm, Hero>),
  };
  addSkillBlock<0>(fields);
  addSkillBlock<1>(fields);
  addSkillBlock<2>(fields);
  addSkillBlock<3>(fields);
  // These names are literals, which last for the whole run, so they need no slotName; the digit is
  // again one above the index.
  fields.push_back(number("jnaddcd1", &cooldownChange<0>));
  fields.push_back(number("jnaddcd2", &cooldownChange<1>));
  fields.push_back(number("jnaddcd3", &cooldownChange<2>));
  fields.push_back(number("jnaddcd4", &cooldownChange<3>));
  return fields;
}

}  // namespace

const std::vector<HeroField>& heroFields() {
  // Built on the first call and never changed, so the returned reference and the names in it stay
  // valid for later callers.
  static const std::vector<HeroField> fields = buildFields();
  return fields;
}

bool sameHero(const Hero& a, const Hero& b) { return codec::sameFields(a, b, heroFields()); }

}  // namespace velk
