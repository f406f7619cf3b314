// The built-in hero and item tables, checked against the rules every record
// of the game's data keeps: ranges and steps, how many records carry each
// skill field per slot, the table's invariants, the price groups, the four
// heroes whose values the battles are tuned around, and the texts.
#include "game/velk/hero_table.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/velk/embedded_data.h"
#include "game/velk/hero_codec.h"
#include "platform/system/log.h"
#include "platform/value/value.h"

namespace velk {
namespace {

// IDs of the heroes whose fq is absent, not 0; their written records leave out the key as well.
const std::set<int> kNoSpellPower = {3, 6, 7, 11, 14, 15, 16};

// Decodes UTF-8 so that lengths count characters, where size() would give 3 for one Chinese
// character. The lead byte gives the length, and the mask 0x7F >> length keeps its payload bits.
// For 英, bytes E8 8B B1, the mask is 0x0F: 8, then 0x20B, then 0x82F1. A sequence cut off at the
// end of the string stops at the last byte there is.
std::u32string codePoints(const std::string& s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = length == 1 ? c : c & (0x7F >> length);
    for (int k = 1; k < length && i + static_cast<std::size_t>(k) < s.size(); ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

// Accepts only U+4E00 to U+9FFF, so digits, letters and punctuation fail, full-width ones
// included. An empty string passes, which is why callers also check a minimum length.
bool allChinese(const std::string& s) {
  for (char32_t c : codePoints(s)) {
    if (c < 0x4E00 || c > 0x9FFF) return false;
  }
  return true;
}

// Counts characters, not bytes; an absent text has length 0.
std::size_t length(const Text& t) { return t ? codePoints(*t).size() : 0; }

bool inRange(Num n, double lo, double hi) { return n >= lo && n <= hi; }
// The finite test comes first because a NaN or infinite value has no place on a step. Negative
// multiples pass too.
bool onStep(Num n, double step) { return n.isFinite() && std::fmod(n.value(), step) == 0; }

// Steps through the records of the table with the ID each should carry.
class HeroTable : public ::testing::Test {
 protected:
  const std::vector<Hero>& heroes = herobject::all();

  // Calls check(hero, slot, skill) with slots counted from 1 to 4. A return or failed ASSERT
  // inside the check ends only that slot, and the walk goes on.
  template <class Check>
  void eachSlot(Check check) const {
    for (const Hero& h : heroes) {
      for (int slot = 1; slot <= 4; ++slot) check(h, slot, h.skill(slot));
    }
  }
};

TEST_F(HeroTable, LookupByIdInBothTables) {
  ASSERT_EQ(heroes.size(), 111u);
  ASSERT_EQ(herobjectbf::all().size(), 111u);
  for (int id = 1; id <= kHeroCount; ++id) {
    ASSERT_NE(herobject::find(id), nullptr);
    EXPECT_TRUE(herobject::hero(id).ID.same(id));
    EXPECT_TRUE(herobjectbf::hero(id).ID.same(id));
    EXPECT_TRUE(sameHero(herobject::hero(id), herobjectbf::hero(id))) << "hero " << id;
    // Equal values at different addresses: the twin must be a separate table, or restore would
    // have nothing unchanged to copy from.
    EXPECT_NE(&herobject::hero(id), &herobjectbf::hero(id));
  }
}

TEST_F(HeroTable, UnknownIdsGiveNothingAndSaySo) {
  EXPECT_EQ(herobject::find(0), nullptr);
  EXPECT_EQ(herobject::find(112), nullptr);
  EXPECT_EQ(herobjectbf::find(-1), nullptr);
  platform::LogCapture log;
  // Unlike find, hero() returns a reference even for an unknown ID: a record whose ID is absent,
  // with a line in the log.
  EXPECT_TRUE(herobject::hero(112).ID.isAbsent());
  EXPECT_TRUE(log.containsAll({"herobject", "112"}));
}

TEST_F(HeroTable, RestoreSetsRecordsFromTheTwin) {
  herobject::restore(1, 30);
  herobject::restore(-5, 500);  // kept within 1..111
  herobject::restore(9, 3);     // empty range
  // Compares the whole table, since a range clamped wrongly could reach records it should not.
  for (int id = 1; id <= kHeroCount; ++id) {
    EXPECT_TRUE(sameHero(herobject::hero(id), herobjectbf::hero(id))) << "hero " << id;
  }
}

TEST_F(HeroTable, HeadFields) {
  std::set<std::string> names;
  for (const Hero& h : heroes) {
    SCOPED_TRACE("hero " + h.ID.toString());
    ASSERT_TRUE(h.name);
    EXPECT_TRUE(allChinese(*h.name)) << *h.name;
    EXPECT_GE(length(h.name), 2u);
    EXPECT_LE(length(h.name), 6u);
    names.insert(*h.name);
    EXPECT_TRUE(inRange(h.xl, 1800, 3200) && onStep(h.xl, 100));
    // A hero in the table starts at full life, so xl and its upper limit agree.
    EXPECT_TRUE(h.xlsx.same(h.xl));
    EXPECT_TRUE(inRange(h.wlsh, 10, 200) && onStep(h.wlsh, 10));
    EXPECT_TRUE(inRange(h.hj, 60, 125) && onStep(h.hj, 5));
    if (kNoSpellPower.count(h.ID.toInt())) {
      EXPECT_TRUE(h.fq.isAbsent());
    } else {
      EXPECT_TRUE(inRange(h.fq, 10, 80) && onStep(h.fq, 5));
    }
    EXPECT_TRUE(h.wd.same(0));
    EXPECT_TRUE(h.wshj.same(0));
    EXPECT_TRUE(h.sjcs.same(5));
    ASSERT_TRUE(h.yxsm);
    // Searching backwards from position 0 makes this a prefix test. The prefix is 5 characters
    // long, so the minimum of 7 leaves at least two after it.
    EXPECT_EQ(h.yxsm->rfind("英雄定位：", 0), 0u) << *h.yxsm;
    EXPECT_GE(length(h.yxsm), 7u);
    EXPECT_LE(length(h.yxsm), 27u);
  }
  // The set drops repeats, so 111 entries mean that no two heroes share a name.
  EXPECT_EQ(names.size(), 111u);
}

TEST_F(HeroTable, PriceGroups) {
  const std::map<int, std::vector<int>> groups = {
      {2500, {1, 2, 15, 18}},
      {3000, {4, 6, 13, 14, 26}},
      {3500, {3, 5, 19, 23, 24}},
      {4000, {7, 8, 9, 10, 11, 12, 20, 21, 22}},
      {5000, {25}},
  };
  std::map<int, int> expected;
  // 4500 is the usual price, and the groups then overwrite the exceptions. They list 4 + 5 + 5 + 9
  // + 1 = 24 heroes, which leaves the 87 checked below.
  for (int id = 1; id <= kHeroCount; ++id) expected[id] = 4500;
  for (const auto& [price, ids] : groups) {
    for (int id : ids) expected[id] = price;
  }
  int at4500 = 0;
  for (const Hero& h : heroes) {
    EXPECT_TRUE(h.gmjg.same(expected[h.ID.toInt()])) << "hero " << h.ID.toString();
    at4500 += h.gmjg == 4500;
  }
  EXPECT_EQ(at4500, 87);
  // The first purchase offers heroes 31..54; five of them fit in 25000 gold.
  for (int id = 31; id <= 54; ++id) EXPECT_TRUE(herobject::hero(id).gmjg.same(4500));
}

TEST_F(HeroTable, EverySlotHasTextBaseAmountAndReadyCooldown) {
  eachSlot([](const Hero& h, int slot, const Skill& s) {
    SCOPED_TRACE("hero " + h.ID.toString() + " slot " + std::to_string(slot));
    ASSERT_TRUE(s.jntext);
    EXPECT_GE(length(s.jntext), 13u) << *s.jntext;
    EXPECT_LE(length(s.jntext), 53u) << *s.jntext;
    // Negative amounts are allowed because a heal is stored as negative damage.
    EXPECT_TRUE(inRange(s.jn, -600, 800) && onStep(s.jn, 1));
    // A current cooldown of 0 means that every skill is ready when a battle starts.
    EXPECT_TRUE(s.jncd.same(0));
    // The one slot without a cooldown length. It is absent and not 0, so code that reads lengths
    // must expect a missing value.
    if (h.ID == 1 && slot == 3) {
      EXPECT_TRUE(s.jncdsx.isAbsent());  // serves once per battle
    } else {
      EXPECT_TRUE(inRange(s.jncdsx, 3, 30) && onStep(s.jncdsx, 1));
    }
  });
}

struct FieldRule {
  const char* name;
  // A pointer to member, so one loop can read a different field of Skill for each rule.
  Num Skill::*member;
  // Both ends are allowed values.
  double lo, hi;
  // True when a present value must be a whole number; false for multipliers and shares such as
  // 0.7.
  bool whole;
  // How many heroes carry the field in slots 1 to 4, at indexes 0 to 3.
  std::array<int, 4> perSlot;
};

// Changing the hero data so that a slot gains or loses one of these fields means changing its
// count here too. The first row, for example, says that 51 heroes have jnbs in slot 1 and 33 in
// slot 2.
const FieldRule kFieldRules[] = {
    {"jnbs", &Skill::jnbs, -10, 10, false, {51, 33, 49, 47}},
    {"wlshbs", &Skill::wlshbs, 0.5, 5, false, {48, 25, 30, 30}},
    {"wlbj", &Skill::wlbj, 2, 5, false, {3, 7, 7, 1}},
    {"jnhf", &Skill::jnhf, -1000, 2000, true, {15, 17, 20, 31}},
    {"jnyx", &Skill::jnyx, 2, 8, true, {21, 14, 26, 16}},
    {"jnjj", &Skill::jnjj, -200, 300, true, {13, 34, 19, 20}},
    {"jnwd", &Skill::jnwd, 3, 7, true, {3, 8, 6, 12}},
    {"gjladd", &Skill::gjladd, -50, 100, true, {8, 11, 8, 9}},
    {"fqadd", &Skill::fqadd, -30, 50, true, {5, 10, 8, 4}},
    {"jnxx", &Skill::jnxx, 0.1, 2, false, {11, 12, 8, 10}},
    {"jnmb", &Skill::jnmb, 3, 5, true, {37, 30, 39, 54}},
    {"jf", &Skill::jf, 1, 2, true, {8, 44, 20, 25}},
};

TEST_F(HeroTable, SkillFieldRangesAndPerSlotCounts) {
  for (const FieldRule& rule : kFieldRules) {
    std::array<int, 4> counts{};
    eachSlot([&](const Hero& h, int slot, const Skill& s) {
      const Num v = s.*rule.member;
      // Leaves only this slot's check. An absent field is neither counted nor held to the range.
      if (v.isAbsent()) return;
      ++counts[static_cast<std::size_t>(slot - 1)];
      EXPECT_TRUE(inRange(v, rule.lo, rule.hi) && (!rule.whole || onStep(v, 1)))
          << rule.name << slot << " of hero " << h.ID.toString() << " is " << v.toString();
    });
    // Compares the four counts together, so a failure prints the whole row.
    EXPECT_EQ(counts, rule.perSlot) << rule.name;
  }
}

TEST_F(HeroTable, TargetKindsAndAreas) {
  int wholeOwnSide = 0;
  eachSlot([&](const Hero& h, int slot, const Skill& s) {
    SCOPED_TRACE("hero " + h.ID.toString() + " slot " + std::to_string(slot));
    EXPECT_TRUE(s.jnmb.isAbsent() || s.jnmb == 3 || s.jnmb == 5);
    EXPECT_TRUE(s.jf.isAbsent() || s.jf == 1 || s.jf == 2);
    // Reads as "if jnmb is 3, then jf is absent"; the line after it has the same form.
    EXPECT_TRUE(!(s.jnmb == 3) || s.jf.isAbsent());  // neighbours only among opponents
    EXPECT_TRUE(!(s.jf == 1) || s.jnmb.isAbsent());  // a self skill has no area
    // The condition adds 1 for each skill that has both jf 2 and jnmb 5.
    wholeOwnSide += s.jf == 2 && s.jnmb == 5;
  });
  EXPECT_EQ(wholeOwnSide, 19);
}

TEST_F(HeroTable, SpellMultipliers) {
  int negative = 0;
  eachSlot([&](const Hero& h, int slot, const Skill& s) {
    if (s.jnbs.isAbsent()) return;
    // A skill without a multiplier leaves the field absent, so a stored 0 would be a mistake in
    // the data.
    EXPECT_FALSE(s.jnbs == 0);
    if (s.jnbs < 0) {
      ++negative;  // a heal on the own side: negative damage
      EXPECT_TRUE(s.jf.present()) << "hero " << h.ID.toString() << " slot " << slot;
      // Amount and multiplier must share the negative sign, or one part would work against the
      // other. Hero 2, slot 3 is such a heal: jn -100, jnbs -4 and jf 2.
      EXPECT_TRUE(s.jn < 0) << "hero " << h.ID.toString() << " slot " << slot;
    }
    if (kNoSpellPower.count(h.ID.toInt())) {
      // A multiplier on fq has no use for a hero without fq. Slot 3 of hero 14 is the one
      // exception, and the lines after the loop make sure that it stays in the data, next to a
      // wlshbs of its own.
      EXPECT_TRUE(h.ID == 14 && slot == 3) << "hero " << h.ID.toString() << " slot " << slot;
    }
  });
  EXPECT_EQ(negative, 17);
  EXPECT_TRUE(herobject::hero(14).skill(3).jnbs.present());
  EXPECT_TRUE(herobject::hero(14).skill(3).wlshbs.present());
}

TEST_F(HeroTable, CooldownLengthChanges) {
  int records = 0;
  std::set<double> values;
  for (const Hero& h : heroes) {
    const auto& c = h.jnaddcd;
    // Passes over a hero only if all four are absent. A record with just some of them set goes on
    // and fails the equality check below.
    if (c[0].isAbsent() && c[1].isAbsent() && c[2].isAbsent() && c[3].isAbsent()) continue;
    ++records;
    SCOPED_TRACE("hero " + h.ID.toString());
    EXPECT_GT(h.ID.toInt(), 25);  // the quick match pool has none
    for (Num n : c) EXPECT_TRUE(n.same(c[0]));
    // 0 and 3 are not among the values in use; the set at the end also checks that each of the
    // five allowed ones occurs.
    EXPECT_TRUE(c[0] == -3 || c[0] == -2 || c[0] == -1 || c[0] == 1 || c[0] == 2);
    values.insert(c[0].value());
  }
  EXPECT_EQ(records, 11);
  EXPECT_EQ(values, (std::set<double>{-3, -2, -1, 1, 2}));
}

TEST_F(HeroTable, QuickMatchPoolHasFiveNeighbourSkills) {
  std::set<std::pair<int, int>> found;
  for (int id = 1; id <= 25; ++id) {
    for (int slot = 1; slot <= 4; ++slot) {
      // Collected as pairs of ID and slot, so a failure shows which skills were gained or lost and
      // not only that the number is off.
      if (herobject::hero(id).skill(slot).jnmb == 3) found.insert({id, slot});
    }
  }
  EXPECT_EQ(found, (std::set<std::pair<int, int>>{{7, 1}, {13, 1}, {14, 1}, {15, 2}, {17, 4}}));
}

// The numbers of the four heroes the table is built around: every number field
// of these records is listed; anything not listed must be absent.
struct Given {
  int id;
  // Keyed by the stored field names, with the slot digit at the end, as heroFields() spells them.
  std::map<std::string, double> numbers;
};

// Holds what the four heroes have in common: wd and wshj at 0, sjcs at 5 and all four cooldowns at
// 0. Life fills both xl and xlsx, and given() sets the ID afterwards.
std::map<std::string, double> givenHead(double price, double life, double attack, double spell, double armour) {
  return {{"ID", 0}, {"gmjg", price}, {"xl", life}, {"xlsx", life}, {"wlsh", attack}, {"fq", spell},
          {"hj", armour}, {"wd", 0}, {"wshj", 0}, {"sjcs", 5}, {"jncd1", 0}, {"jncd2", 0}, {"jncd3", 0}, {"jncd4", 0}};
}

Given given(int id, std::map<std::string, double> head, std::map<std::string, double> slots) {
  head["ID"] = id;
  // merge keeps the head's entry where both maps have a key, so the slot list cannot override a
  // head number.
  head.merge(slots);
  return {id, head};
}

// Hero 2, for example, has 14 head numbers and 16 slot numbers. Of the 74 number fields the other
// 44 must therefore be absent.
const Given kGiven[] = {
    given(2, givenHead(2500, 1800, 130, 50, 75),
          {{"jn1", 160}, {"jnbs1", 2}, {"jnmb1", 5}, {"jncdsx1", 7},
           {"jn2", 240}, {"jnbs2", 4}, {"jncdsx2", 5},
           {"jn3", -100}, {"jnbs3", -4}, {"jnhf3", 300}, {"jf3", 2}, {"jncdsx3", 10},
           {"jn4", 270}, {"jnbs4", 3}, {"jnmb4", 5}, {"jncdsx4", 20}}),
    given(20, givenHead(4000, 1800, 150, 55, 75),
          {{"jn1", 260}, {"jnbs1", 1}, {"jnmb1", 5}, {"jncdsx1", 6},
           {"jn2", 180}, {"wlshbs2", 2}, {"wlbj2", 3}, {"jncdsx2", 6},
           {"jn3", 0}, {"jnbs3", 10}, {"jncdsx3", 13},
           {"jn4", 0}, {"jnjj4", -70}, {"jnmb4", 5}, {"jncdsx4", 12}}),
    given(23, givenHead(3500, 2400, 180, 35, 80),
          {{"jn1", 200}, {"wlshbs1", 1}, {"jnmb1", 5}, {"jncdsx1", 10},
           {"jn2", 0}, {"jnhf2", 600}, {"jf2", 1}, {"jncdsx2", 8},
           {"jn3", 0}, {"gjladd3", 90}, {"jf3", 1}, {"jncdsx3", 6},
           {"jn4", 0}, {"jnwd4", 6}, {"jf4", 1}, {"jncdsx4", 12}}),
    given(43, givenHead(4500, 2400, 150, 35, 95),
          {{"jn1", 280}, {"wlshbs1", 1}, {"jnxx1", 0.7}, {"jncdsx1", 8},
           {"jn2", 0}, {"jnmb2", 5}, {"jf2", 2}, {"jncdsx2", 20},
           {"jn3", 0}, {"jnhf3", -500}, {"jncdsx3", 12},
           {"jn4", 50}, {"wlshbs4", 4}, {"jnyx4", 3}, {"jnxx4", 0.5}, {"jncdsx4", 23},
           {"jnaddcd1", -1}, {"jnaddcd2", -1}, {"jnaddcd3", -1}, {"jnaddcd4", -1}}),
};

TEST_F(HeroTable, TheFourGivenHeroesExactly) {
  for (const Given& g : kGiven) {
    // A copy, because the accessors lead to writable members and the table's record must not
    // change.
    Hero h = herobject::hero(g.id);
    for (const HeroField& field : heroFields()) {
      if (!field.number) {
        // Of the texts, only their presence is checked here.
        EXPECT_TRUE(field.text(h)->has_value()) << field.name << " of hero " << g.id;
        continue;
      }
      const Num actual = *field.number(h);
      auto it = g.numbers.find(std::string(field.name));
      if (it == g.numbers.end()) {
        // A field missing from the list must be absent, so a 0 written in its place fails as well.
        EXPECT_TRUE(actual.isAbsent()) << field.name << " of hero " << g.id << " is " << actual.toString();
      } else {
        EXPECT_TRUE(actual.same(it->second)) << field.name << " of hero " << g.id << " is " << actual.toString();
      }
    }
  }
}

// The file as written: key order, the skill blocks, where the cooldown-length
// change is written, and the keys that no reader knows.
class WrittenTable : public ::testing::Test {
 protected:
  // Decodes the built-in file directly and not through heroFromValue, because a Hero no longer
  // knows the key order or the keys that no field matches.
  void SetUp() override {
    std::optional<platform::Value> parsed = platform::decodeJson(embedded::velkData("heroes.json"));
    ASSERT_TRUE(parsed && parsed->isArray());
    for (const platform::Value& v : parsed->asArray()) records.push_back(v.asRecord());
    for (const HeroField& f : heroFields()) known.insert(std::string(f.name));
  }

  // Returns the slot digit that ends a key, or 0 if there is none: jnbs3 gives 3 and yxsm gives 0.
  // The key must not be empty.
  static int slotOf(const std::string& key) {
    const char last = key.back();
    return last >= '1' && last <= '4' ? last - '0' : 0;
  }

  std::vector<platform::Record> records;
  std::set<std::string> known;
};

// Fields that count as an effect of a slot's own. The base amount, cooldowns, target kind and area
// are left out, since having them does not make an effect in this sense.
const std::set<std::string> kEffects = {"jnbs", "wlshbs", "wlbj", "jnhf", "jnyx", "jnjj", "jnwd", "gjladd", "fqadd", "jnxx"};

TEST_F(WrittenTable, RecordsAreWrittenInOrderWithTheirBlocks) {
  ASSERT_EQ(records.size(), 111u);
  for (const platform::Record& rec : records) {
    // Needs the ID to be the first entry and a number, which the head check below confirms by
    // name.
    const std::string id = std::to_string(static_cast<int>(rec.front().second.asNumber()));
    SCOPED_TRACE("hero " + id);
    EXPECT_GE(rec.size(), 32u);
    EXPECT_LE(rec.size(), 44u);
    std::vector<std::string> head = {"ID", "name", "gmjg", "xl", "xlsx", "wlsh", "fq", "hj", "wd", "wshj", "sjcs", "yxsm"};
    // Index 6 is fq, which these heroes do not have; the later head keys then move up by one.
    if (kNoSpellPower.count(std::stoi(id))) head.erase(head.begin() + 6);
    for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(rec[i].first, head[i]);
    int block = 0;
    for (std::size_t i = head.size(); i < rec.size(); ++i) {
      const std::string& key = rec[i].first;
      if (key.rfind("jntext", 0) == 0) {
        // block is raised before the comparison, so the first jntext must be jntext1, the next
        // jntext2 and so on. A repeated, skipped or swapped block fails.
        EXPECT_EQ(slotOf(key), ++block);
        ASSERT_LT(i + 1, rec.size());
        EXPECT_EQ(rec[i + 1].first, "jn" + std::to_string(block));
      } else if (known.count(key) && key.rfind("jnaddcd", 0) != 0) {
        // Keys without a reader are exempt, and so are the jnaddcd keys, whose digit does not tell
        // which block they stand in.
        EXPECT_EQ(slotOf(key), block) << key << " outside its block";
      }
    }
    EXPECT_EQ(block, 4);
  }
}

TEST_F(WrittenTable, CooldownChangeIsWrittenInsideABlock) {
  int changers = 0, withoutOwnEffect = 0;
  for (const platform::Record& rec : records) {
    int block = 0, changeBlock = 0;
    std::set<int> blocksWithEffects;
    for (const auto& [key, value] : rec) {
      // Each jntext opens a block, so block is the slot whose keys are being read.
      if (key.rfind("jntext", 0) == 0) block = slotOf(key);
      if (key.rfind("jnaddcd", 0) == 0) {
        // changeBlock is 0 until the first jnaddcd key; after that the others must stand in the
        // same block.
        EXPECT_TRUE(changeBlock == 0 || changeBlock == block) << "the four are written together";
        changeBlock = block;
      }
      // Cutting off the digit turns wlshbs2 into wlshbs, the form kEffects uses. A key without a
      // slot digit gives 0 and is passed over before the cut.
      if (slotOf(key) && kEffects.count(key.substr(0, key.size() - 1))) blocksWithEffects.insert(slotOf(key));
    }
    if (!changeBlock) continue;
    ++changers;
    // Counts the records in which the block holding the change has no field from kEffects.
    withoutOwnEffect += !blocksWithEffects.count(changeBlock);
  }
  // The same 11 heroes' worth of records that CooldownLengthChanges finds in the loaded table.
  EXPECT_EQ(changers, 11);
  EXPECT_EQ(withoutOwnEffect, 9);
}

TEST_F(WrittenTable, ThreeRecordsCarryAKeyNoReaderKnows) {
  int carrying = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    bool unknown = false;
    // One unknown key is enough to mark the record, however many known ones follow.
    for (const auto& [key, value] : records[i]) unknown |= !known.count(key);
    if (!unknown) continue;
    ++carrying;
    // Reading the record without that key gives the same hero.
    platform::Record stripped;
    for (const auto& entry : records[i]) {
      if (known.count(entry.first)) stripped.push_back(entry);
    }
    std::optional<Hero> h = heroFromValue(platform::Value(stripped));
    ASSERT_TRUE(h);
    // The records stand in the order of their IDs, so index 0 is hero 1.
    EXPECT_TRUE(sameHero(*h, herobject::hero(static_cast<int>(i) + 1)));
  }
  EXPECT_EQ(carrying, 3);
}

TEST(Embedded, FilesAreBuiltIn) {
  EXPECT_FALSE(embedded::velkData("heroes.json").empty());
  EXPECT_FALSE(embedded::velkData("items.json").empty());
  // An unknown name gives empty data, so callers can tell it from a built-in file by that alone.
  EXPECT_TRUE(embedded::velkData("nothing.json").empty());
}

struct ItemRow {
  int jg;
  const char* sm;
  // Not always the fixed number named in sm: the second row says 7 there and has 10 here.
  int addn;
};

// Row i describes the item with ID i + 1. The texts mix full-width and ASCII digits and are
// compared byte for byte, so the two forms must not be exchanged.
const ItemRow kItems[] = {
    {500, "永久增加５点法术强度+随机7-10点", 5},
    {500, "永久增加７点攻击力+随机10-14点", 10},
    {900, "永久增加１０点法术强度+随机5-20点", 10},
    {900, "永久增加１５点攻击力+随机5-30点", 20},
    {1300, "永久增加２０点法术强度+随机1-40点", 20},
    {1300, "永久增加３０点攻击力+随机1-60点", 30},
    {800, "永久增加１０点护甲+随机15-20点", 10},
    {1500, "永久增加２０点护甲+随机10-40点", 20},
    {2800, "永久增加４０点护甲+随机1-80点", 40},
    {800, "永久增加50点生命值+随机50-100点", 100},
    {1500, "永久增加100点生命值+随机30-200点", 200},
    {2800, "永久增加200点生命值+随机1-400点", 400},
};

TEST(ItemTable, TwelveItemsAsSold) {
  ASSERT_EQ(daojue::all().size(), 12u);
  std::set<std::string> names;
  for (int id = 1; id <= kItemCount; ++id) {
    SCOPED_TRACE("item " + std::to_string(id));
    const Item& item = daojue::djue(id);
    const ItemRow& row = kItems[id - 1];
    EXPECT_TRUE(item.ID.same(id));
    EXPECT_TRUE(item.jg.same(row.jg));
    EXPECT_TRUE(item.addn.same(row.addn));
    EXPECT_EQ(item.sm, std::string(row.sm));
    ASSERT_TRUE(item.name);
    EXPECT_TRUE(allChinese(*item.name)) << *item.name;
    EXPECT_GE(length(item.name), 3u);
    EXPECT_LE(length(item.name), 4u);
    names.insert(*item.name);
  }
  EXPECT_EQ(names.size(), 12u);
  EXPECT_EQ(daojue::find(0), nullptr);
  EXPECT_EQ(daojue::find(13), nullptr);
  platform::LogCapture log;
  // As with heroes, an unknown ID gives a record with an absent ID and a line in the log, while
  // find gives a null pointer.
  EXPECT_TRUE(daojue::djue(25).ID.isAbsent());
  EXPECT_TRUE(log.contains("daojue"));
}

}  // namespace
}  // namespace velk
