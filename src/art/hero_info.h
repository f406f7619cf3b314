#pragma once
// What the art needs to know about a hero to draw its card, portrait and
// skill icons, and to fill the preview scenes' panels. The art library does
// not know the game's hero table: the game and the gallery tool plug it in
// through a provider; until then every hero has a placeholder record, so the
// library draws all 111 heroes on its own (tests, benchmarks).
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace art {

inline constexpr int kHeroes = 111;

// What a skill mainly does, as its icon shows it.
enum class SkillKind { Spell, Physical, Heal, Stun, Shield, Buff, Area };
// Whom it may be used on.
enum class SkillTarget { Opponent, Self, OwnSide };

struct SkillInfo {
  SkillKind kind = SkillKind::Spell;
  SkillTarget target = SkillTarget::Opponent;
  int area = 1;  // 1 one hero, 3 the hero and its neighbours, 5 a whole row
  // Rounds between two uses; none: the skill serves once a battle.
  std::optional<int> cooldown;
  // What else the skill does besides its kind, in the order of SkillKind:
  // a damage skill that also stuns lists Stun here (never Area, which the
  // area shows, nor the kind itself).
  std::vector<SkillKind> extras;
};

struct HeroInfo {
  int id = 0;
  std::string name;
  std::string role;              // what the hero is for, as its panel tells it
  double life = 0;               // life cap at the start of a battle
  double attack = 0;
  std::optional<double> spell;   // some heroes have no spell power
  double armour = 0;
  double price = 0;
  std::array<SkillInfo, 4> skills;
  std::array<std::string, 4> skillTexts;  // what each skill does, as its tab tells it
};

// The facts of one skill record that decide its kind; a field the record
// lacks is nullopt.
struct SkillFacts {
  std::optional<double> baseAmount;         // base amount
  std::optional<double> spellMultiplier;    // spell damage step
  std::optional<double> attackMultiplier;   // physical damage step
  std::optional<double> flatLife;           // heal (> 0) or holy damage (< 0)
  std::optional<double> stunRounds;
  std::optional<double> armourChange;
  std::optional<double> invincibleRounds;
  std::optional<double> attackChange;
  std::optional<double> spellChange;
  std::optional<double> area;               // 3 or 5
  std::optional<double> targetKind;         // absent opponent, 1 self, 2 own side
  std::optional<double> cooldownLength;     // rounds; absent or -1: once a battle
};

// The kind, target, area, cooldown and further effects that a skill's icon shows.
SkillInfo classifySkill(const SkillFacts& facts);

using HeroInfoProvider = std::function<HeroInfo(int id)>;
// Replaces the source of hero facts (an empty function restores the
// placeholders). Pictures drawn from the old facts are dropped.
void setHeroInfoProvider(HeroInfoProvider provider);
// The facts of hero `id` from the provider; a provider that throws or an id
// outside 1..111 gives the placeholder record (and a debug line).
HeroInfo heroInfo(int id);
// The built-in stand-in for hero `id`: a distinct two-character name and
// plausible stats, no texts.
HeroInfo placeholderHero(int id);
// Rises whenever the provider changes, so caches of hero pictures know to redraw.
std::uint64_t heroInfoGeneration();

}  // namespace art
