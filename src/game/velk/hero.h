#pragma once
// The hero record: head fields, four skill slots and the per-hero cooldown
// change. Every number is a Num (absent stays distinct from 0); every text may
// be absent too. A static table of the 80 field names drives loading, the
// save codec and debug dumps.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/velk/num.h"

namespace velk {

using Text = std::optional<std::string>;

struct Skill {
  Text jntext;  // description
  Num jn;       // base amount
  Num jnbs;     // spell-power multiplier
  Num wlshbs;   // attack multiplier
  Num wlbj;     // critical raise of the attack multiplier
  Num jnhf;     // flat life change (heal, or holy damage when negative)
  Num jnyx;     // stun rounds
  Num jnjj;     // armour change
  Num jnwd;     // invincible rounds
  Num gjladd;   // attack change
  Num fqadd;    // spell-power change
  Num jnxx;     // life-steal share
  Num jnmb;     // area: absent one target, 3 target and neighbours, 5 whole side
  Num jf;       // target kind: absent opponent, 1 caster, 2 own side
  Num jncd;     // cooldown rounds left
  Num jncdsx;   // cooldown length
};

struct Hero {
  Num ID;
  Text name;
  Num gmjg;  // price
  Num xl;    // life
  Num xlsx;  // life cap
  Num wlsh;  // attack
  Num fq;    // spell power
  Num hj;    // armour
  Num wd;    // invincible rounds left
  Num wshj;  // stunned rounds left
  Num sjcs;  // item uses left
  Text yxsm; // role text
  std::array<Skill, 4> skills;
  std::array<Num, 4> jnaddcd;  // added to the target's cooldown lengths, slot by slot

  // Slot 1..4.
  Skill& skill(int slot) { return skills.at(static_cast<std::size_t>(slot - 1)); }
  const Skill& skill(int slot) const { return skills.at(static_cast<std::size_t>(slot - 1)); }
};

// One entry of the field table: the field's name as records spell it and
// how to reach it in a Hero.
struct HeroField {
  std::string_view name;
  Num* (*number)(Hero&);   // set for number fields
  Text* (*text)(Hero&);    // set for text fields
};

// The 80 fields in stored order: head fields, then per slot jntextN, jnN and
// the rest of the block, then jnaddcd1..4.
const std::vector<HeroField>& heroFields();

// Field-by-field identity (NaN equals NaN, absent equals absent).
bool sameHero(const Hero& a, const Hero& b);

}  // namespace velk
