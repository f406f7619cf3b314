/*
 * Supplies hero facts and turns raw skill records into what an icon shows. heroInfo asks the
 * installed provider for ids in range and falls back on placeholderHero, whose values are computed
 * from the id and so are the same on each call. classifySkill is a separate path without state: it
 * reads target and area, picks one main kind, and lists the remaining effects as extras. The
 * provider and its generation counter are the shared state, and setHeroInfoProvider changes both
 * together.
 */
#include "art/hero_info.h"

#include <array>
#include <cmath>
#include <string_view>

#include "art/provided_facts.h"
#include "platform/system/log.h"

namespace art {

namespace {

// An absent field is neither positive nor negative, and neither is zero.
bool positive(const std::optional<double>& v) { return v && *v > 0; }
bool negative(const std::optional<double>& v) { return v && *v < 0; }

SkillTarget targetOf(const std::optional<double>& kind) {
  if (kind && *kind == 1) return SkillTarget::Self;
  if (kind && *kind == 2) return SkillTarget::OwnSide;
  return SkillTarget::Opponent;
}

int areaOf(const std::optional<double>& area) {
  // Any other value, or none, means a single hero.
  if (area && (*area == 3 || *area == 5)) return static_cast<int>(*area);
  return 1;
}

bool changesStats(const SkillFacts& f) {
  return positive(f.attackChange) || positive(f.spellChange) || positive(f.armourChange) ||
         negative(f.attackChange) || negative(f.spellChange) || negative(f.armourChange);
}

// A negative base amount with a negative spell multiplier is a heal by
// negative damage.
bool heals(const SkillFacts& f) {
  return positive(f.flatLife) || (negative(f.baseAmount) && negative(f.spellMultiplier));
}

// A spell step that is no heal, or holy damage.
bool spellDamage(const SkillFacts& f) {
  // The multiplier counts by being present, even at zero. Base -100 with multiplier -2 is a heal;
  // base 100 with multiplier -2 is spell damage.
  return (f.spellMultiplier && !(negative(f.baseAmount) && negative(f.spellMultiplier))) || negative(f.flatLife);
}

// Every kind of effect the skill has, in the order of SkillKind, Area left out.
std::vector<SkillKind> effectsOf(const SkillFacts& f) {
  std::vector<SkillKind> kinds;
  if (spellDamage(f)) kinds.push_back(SkillKind::Spell);
  if (f.attackMultiplier) kinds.push_back(SkillKind::Physical);
  if (heals(f)) kinds.push_back(SkillKind::Heal);
  if (positive(f.stunRounds)) kinds.push_back(SkillKind::Stun);
  if (positive(f.invincibleRounds)) kinds.push_back(SkillKind::Shield);
  if (changesStats(f)) kinds.push_back(SkillKind::Buff);
  return kinds;
}

std::optional<int> cooldownOf(const std::optional<double>& length) {
  // The range is checked before rounding, so lround gets only values it can represent. A length of
  // -1 gives no cooldown, and 2.5 gives 3.
  if (!length || !std::isfinite(*length) || *length < 0 || *length > 999) return std::nullopt;
  return static_cast<int>(std::lround(*length));
}

// The first match wins, so the order is the ranking: a stunning attack is Stun, and a heal on a
// whole row stays Heal. A stat change decides the kind only when the skill does no damage.
SkillKind kindOf(const SkillFacts& f, int area) {
  if (positive(f.invincibleRounds)) return SkillKind::Shield;
  if (positive(f.stunRounds)) return SkillKind::Stun;
  if (heals(f)) return SkillKind::Heal;
  bool damages = f.spellMultiplier || f.attackMultiplier || negative(f.flatLife);
  if (!damages && changesStats(f)) return SkillKind::Buff;
  if (damages && area > 1) return SkillKind::Area;
  if (f.attackMultiplier) return SkillKind::Physical;
  return SkillKind::Spell;
}

HeroInfoProvider& providerSlot() {
  // Built on first use, so a call during static initialisation elsewhere finds it ready.
  static HeroInfoProvider p;
  return p;
}

std::uint64_t& generationSlot() {
  static std::uint64_t g = 1;
  return g;
}

// The SplitMix64 step: nearby inputs give unrelated bits, and the same input gives the same
// result.
std::uint64_t mixBits(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

// 37 first characters times 3 second ones give exactly 111 names, one for each hero. Changing
// either count breaks that match with kHeroes.
constexpr std::array<std::string_view, 37> kFirst{"赤", "青", "玄", "白", "金", "雷", "风", "火", "冰", "影",
                                                  "龙", "虎", "鹰", "狼", "月", "星", "云", "山", "海", "剑",
                                                  "刀", "枪", "弓", "灵", "幽", "魔", "圣", "神", "天", "地",
                                                  "夜", "霜", "炎", "岚", "破", "苍", "紫"};
constexpr std::array<std::string_view, 3> kSecond{"侠", "将", "君"};

bool hasNoSpellPower(int id) {
  for (int n : {3, 6, 7, 11, 14, 15, 16})
    if (n == id) return true;
  return false;
}

SkillInfo placeholderSkill(std::uint64_t bits) {
  static constexpr std::array<SkillKind, 10> kinds{SkillKind::Spell,  SkillKind::Physical, SkillKind::Physical,
                                                   SkillKind::Spell,  SkillKind::Heal,     SkillKind::Stun,
                                                   SkillKind::Shield, SkillKind::Buff,     SkillKind::Area,
                                                   SkillKind::Spell};
  SkillInfo s;
  // Repeated entries are weights: Spell has 3 chances in 10, Physical 2, the others 1. The choices
  // below take higher bits so that they vary apart from the kind.
  s.kind = kinds[bits % kinds.size()];
  switch (s.kind) {
    case SkillKind::Heal: s.target = SkillTarget::OwnSide; break;
    case SkillKind::Shield: s.target = SkillTarget::Self; break;
    case SkillKind::Buff: s.target = (bits >> 8) % 2 ? SkillTarget::Self : SkillTarget::OwnSide; break;
    default: s.target = SkillTarget::Opponent; break;
  }
  if (s.kind == SkillKind::Area) s.area = (bits >> 12) % 2 ? 3 : 5;
  if (s.kind == SkillKind::Heal && (bits >> 16) % 3 == 0) s.area = 5;
  // 4 to 15 rounds.
  s.cooldown = 4 + static_cast<int>((bits >> 20) % 12);
  return s;
}

}  // namespace

SkillInfo classifySkill(const SkillFacts& facts) {
  SkillInfo s;
  s.target = targetOf(facts.targetKind);
  s.area = areaOf(facts.area);
  // kindOf needs the area read above, since damage on more than one hero becomes Area.
  s.kind = kindOf(facts, s.area);
  s.cooldown = cooldownOf(facts.cooldownLength);
  for (SkillKind k : effectsOf(facts))
    if (k != s.kind) s.extras.push_back(k);
  return s;
}

HeroInfo placeholderHero(int id) {
  HeroInfo h;
  h.id = id;
  // Wraps ids just outside the range: 0 gives index 110 and 112 gives 0. Id 38 gives index 37, the
  // first kFirst entry with the second kSecond one.
  int i = (id - 1 + kHeroes) % kHeroes;
  h.name = std::string(kFirst[static_cast<std::size_t>(i) % kFirst.size()]) +
           std::string(kSecond[static_cast<std::size_t>(i) / kFirst.size() % kSecond.size()]);
  std::uint64_t bits = mixBits(static_cast<std::uint64_t>(id));
  // 1400 to 3600 in steps of 50. The stats below draw on other bits of the same number.
  h.life = 1400 + static_cast<double>(bits % 45) * 50;
  h.attack = 60 + static_cast<double>((bits >> 8) % 150);
  if (!hasNoSpellPower(id)) h.spell = 20 + static_cast<double>((bits >> 16) % 140);
  h.armour = 20 + static_cast<double>((bits >> 24) % 100);
  h.price = id >= 31 && id <= 54 ? 4500 : 1500 + static_cast<double>((bits >> 32) % 10) * 500;
  // Each slot mixes its own seed, so the four skills differ in their bits.
  for (std::size_t slot = 0; slot < h.skills.size(); ++slot) h.skills[slot] = placeholderSkill(mixBits(bits + slot + 1));
  return h;
}

void setHeroInfoProvider(HeroInfoProvider provider) {
  providerSlot() = std::move(provider);
  // Counts up on every call, even when the same provider is set again.
  ++generationSlot();
}

HeroInfo heroInfo(int id) {
  // Checked first, so the provider is not asked for ids outside the range.
  if (id < 1 || id > kHeroes) {
    platform::debugLog("art: no hero ", id, "; drawing a placeholder");
    return placeholderHero(id);
  }
  return providedFacts(providerSlot(), id, placeholderHero, "hero");
}

std::uint64_t heroInfoGeneration() { return generationSlot(); }

}  // namespace art
