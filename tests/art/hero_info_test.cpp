/*
 * Checks how skill facts are sorted into a kind, target, area, extras and cooldown, and how hero
 * facts, emblems and tactic offers come out. The skill cases are rows of data: facts() fills a
 * SkillFacts, classifySkill() reads it, and the row's phrase labels a failure. Hero facts come
 * from a provider shared by the whole process, so the test that installs one also clears it; the
 * placeholder test counts on none being installed.
 */
#include "art/hero_info.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "art/emblem.h"
#include "art/painters.h"
#include "platform/sdl/text_rasterizer.h"
#include "platform/system/log.h"

namespace {

using art::SkillFacts;
using art::SkillKind;
using art::SkillTarget;

struct KindCase {
  const char* what;
  SkillFacts facts;
  SkillKind kind;
  SkillTarget target;
  int area;
};

class ClassifySkill : public ::testing::TestWithParam<KindCase> {};

TEST_P(ClassifySkill, NamesWhatTheSkillMainlyDoes) {
  const auto& c = GetParam();
  art::SkillInfo s = art::classifySkill(c.facts);
  EXPECT_EQ(s.kind, c.kind) << c.what;
  EXPECT_EQ(s.target, c.target) << c.what;
  EXPECT_EQ(s.area, c.area) << c.what;
}

// The keys are pointers to members, so a row sets only the facts it names and the others stay as
// SkillFacts builds them. The fields are optionals: a listed 0 would count as given, unlike a
// field left out.
SkillFacts facts(std::initializer_list<std::pair<std::optional<double> SkillFacts::*, double>> fields) {
  SkillFacts f;
  for (auto [member, value] : fields) f.*member = value;
  return f;
}

// "spell damage" -> "SpellDamage", as a test case name.
std::string caseName(std::string_view phrase) {
  // GoogleTest needs a unique name without spaces for each case, so two phrases that differ only
  // in spaces or punctuation would clash.
  std::string name;
  bool wordStart = true;
  for (char c : phrase) {
    // The cast matters: isalnum and toupper are undefined for a negative char, which a byte
    // outside ASCII may be.
    if (!std::isalnum(static_cast<unsigned char>(c))) {
      wordStart = true;
      continue;
    }
    name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    wordStart = false;
  }
  return name;
}

// The rows fix the precedence: invincibility wins over a stun, a stun over damage. Without
// targetKind the target is the opponent; 1 gives Self, 2 OwnSide. An area of 3 or 5 is kept, while
// 4 falls back to 1, so that skill stays Spell instead of becoming Area.
INSTANTIATE_TEST_SUITE_P(
    Table, ClassifySkill,
    ::testing::Values(
        KindCase{"spell damage", facts({{&SkillFacts::baseAmount, 80}, {&SkillFacts::spellMultiplier, 1.2}}),
                 SkillKind::Spell, SkillTarget::Opponent, 1},
        KindCase{"physical hit", facts({{&SkillFacts::baseAmount, 30}, {&SkillFacts::attackMultiplier, 1.5}}),
                 SkillKind::Physical, SkillTarget::Opponent, 1},
        KindCase{"holy damage", facts({{&SkillFacts::flatLife, -200}}), SkillKind::Spell, SkillTarget::Opponent, 1},
        KindCase{"flat heal on own side",
                 facts({{&SkillFacts::flatLife, 300}, {&SkillFacts::targetKind, 2}, {&SkillFacts::area, 5}}),
                 SkillKind::Heal, SkillTarget::OwnSide, 5},
        KindCase{"heal by negative damage",
                 facts({{&SkillFacts::baseAmount, -100}, {&SkillFacts::spellMultiplier, -0.8}, {&SkillFacts::targetKind, 1}}),
                 SkillKind::Heal, SkillTarget::Self, 1},
        KindCase{"stun beats damage",
                 facts({{&SkillFacts::attackMultiplier, 1}, {&SkillFacts::stunRounds, 1}}), SkillKind::Stun,
                 SkillTarget::Opponent, 1},
        KindCase{"invincibility beats all",
                 facts({{&SkillFacts::invincibleRounds, 2}, {&SkillFacts::stunRounds, 1}, {&SkillFacts::targetKind, 1}}),
                 SkillKind::Shield, SkillTarget::Self, 1},
        KindCase{"stat change without damage", facts({{&SkillFacts::attackChange, 30}, {&SkillFacts::targetKind, 2}}),
                 SkillKind::Buff, SkillTarget::OwnSide, 1},
        KindCase{"armour cut on an opponent", facts({{&SkillFacts::armourChange, -20}}), SkillKind::Buff,
                 SkillTarget::Opponent, 1},
        KindCase{"damage to neighbours",
                 facts({{&SkillFacts::spellMultiplier, 0.6}, {&SkillFacts::area, 3}}), SkillKind::Area,
                 SkillTarget::Opponent, 3},
        KindCase{"an area value the game does not know", facts({{&SkillFacts::spellMultiplier, 1}, {&SkillFacts::area, 4}}),
                 SkillKind::Spell, SkillTarget::Opponent, 1},
        KindCase{"a skill with no effect at all", SkillFacts{}, SkillKind::Spell, SkillTarget::Opponent, 1}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return caseName(info.param.what); });

// Besides its kind an icon shows the skill's other effects and its cooldown.
TEST(ClassifySkillExtras, ListTheOtherEffectsAndTheCooldown) {
  using Kinds = std::vector<SkillKind>;
  struct Case {
    const char* what;
    SkillFacts facts;
    // Compared as a vector, so the order of the extras counts too.
    Kinds extras;
    std::optional<int> cooldown;
  };
  // In the first row the stun is the main kind, which leaves only the hit, Physical, as an extra.
  // A cooldownLength of 7 comes back as 7, but -1 gives no cooldown, just like a length not given.
  const Case cases[] = {
      {"a stunning hit", facts({{&SkillFacts::attackMultiplier, 1}, {&SkillFacts::stunRounds, 2}, {&SkillFacts::cooldownLength, 7}}),
       Kinds{SkillKind::Physical}, 7},
      {"an area spell that cuts armour",
       facts({{&SkillFacts::spellMultiplier, 1}, {&SkillFacts::area, 5}, {&SkillFacts::armourChange, -30}}),
       Kinds{SkillKind::Spell, SkillKind::Buff}, std::nullopt},
      {"a heal by negative damage is no spell damage",
       facts({{&SkillFacts::baseAmount, -100}, {&SkillFacts::spellMultiplier, -2}, {&SkillFacts::cooldownLength, 12}}),
       Kinds{}, 12},
      {"once a battle", facts({{&SkillFacts::spellMultiplier, 2}, {&SkillFacts::cooldownLength, -1}}), Kinds{}, std::nullopt},
  };
  for (const Case& c : cases) {
    art::SkillInfo s = art::classifySkill(c.facts);
    EXPECT_EQ(s.extras, c.extras) << c.what;
    EXPECT_EQ(s.cooldown, c.cooldown) << c.what;
  }
}

TEST(HeroInfo, PlaceholdersAreDistinctAndCoverEveryHero) {
  std::set<std::string> names;
  for (int id = 1; id <= art::kHeroes; ++id) {
    art::HeroInfo h = art::heroInfo(id);
    EXPECT_EQ(h.id, id);
    EXPECT_GT(h.life, 0);
    names.insert(h.name);
  }
  EXPECT_EQ(names.size(), static_cast<std::size_t>(art::kHeroes));
  // These heroes must have no spell value at all, which is not the same as a value of 0.
  for (int id : {3, 6, 7, 11, 14, 15, 16}) EXPECT_FALSE(art::heroInfo(id).spell.has_value()) << id;
}

TEST(HeroInfo, TheProviderSuppliesTheFactsAndFailuresFallBack) {
  art::setHeroInfoProvider([](int id) {
    if (id == 5) throw std::runtime_error("no record");
    // The id is not filled in here, yet heroInfo(2).id must be 2: heroInfo puts in the requested
    // id itself.
    art::HeroInfo h;
    h.name = "甲" + std::to_string(id);
    return h;
  });
  platform::LogCapture log;
  EXPECT_EQ(art::heroInfo(2).name, "甲2");
  EXPECT_EQ(art::heroInfo(2).id, 2);
  EXPECT_EQ(art::heroInfo(5).name, art::placeholderHero(5).name);
  EXPECT_TRUE(log.contains("no record"));
  // Hero 0 lies outside 1..kHeroes, so the placeholder must come back although this provider would
  // answer 甲0.
  EXPECT_EQ(art::heroInfo(0).name, art::placeholderHero(0).name);
  EXPECT_TRUE(log.contains("no hero 0"));
  art::setHeroInfoProvider({});
}

TEST(Emblem, EveryHeroLooksDifferent) {
  platform::installTextRasterizer();
  // Whole pixel buffers are the keys, so two heroes drawn alike fold into one entry and the count
  // falls short.
  std::set<std::vector<std::uint32_t>> portraits;
  for (int id = 1; id <= art::kHeroes; ++id) {
    platform::Surface s(64, 64);
    art::Canvas c(s);
    art::drawEmblem(c, art::heroInfo(id), {32, 32}, 60);
    portraits.insert(s.pixels);
  }
  EXPECT_EQ(portraits.size(), static_cast<std::size_t>(art::kHeroes));
  // Neighbouring heroes differ in shape, not only in colour.
  EXPECT_NE(art::emblemStyle(1).shape, art::emblemStyle(2).shape);
}

// 赤 takes three bytes in UTF-8, so cutting after one byte would fail here; an empty name gives an
// empty string.
TEST(Emblem, FirstCharacterReadsWholeCodePoints) {
  EXPECT_EQ(art::firstCharacter("赤侠"), "赤");
  EXPECT_EQ(art::firstCharacter("Ace"), "A");
  EXPECT_EQ(art::firstCharacter(""), "");
}

TEST(Offers, TheTenTacticsFramesNameTheirBonus) {
  const std::pair<art::Bonus, int> expected[] = {
      {art::Bonus::SpellPower, 5}, {art::Bonus::SpellPower, 10}, {art::Bonus::SpellPower, 25},
      {art::Bonus::Attack, 10},    {art::Bonus::Attack, 20},     {art::Bonus::Attack, 50},
      {art::Bonus::Armour, 15},    {art::Bonus::Armour, 30},     {art::Bonus::Life, 50},
      {art::Bonus::Life, 100}};
  for (int frame = 1; frame <= 10; ++frame) {
    // Frames count from 1 and the table from 0: frame 4 is checked against entry 3, Attack 10.
    auto offer = art::tacticOffer(frame);
    EXPECT_EQ(offer.kind, expected[frame - 1].first) << frame;
    EXPECT_EQ(offer.value, expected[frame - 1].second) << frame;
  }
}

}  // namespace
