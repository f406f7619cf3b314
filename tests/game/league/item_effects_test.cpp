// Each item's effect and the range of its random part, under a seeded source.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/league/item_effects.h"
#include "game/velk/hero_codec.h"
#include "game/velk/hero_table.h"
#include "platform/system/random.h"

using league::RaisedStat;

namespace {

// Both bounds are of the whole rise, the fixed amount plus the random part, and both are
// inclusive. The name becomes the suffix of the generated test, so it has to stay unique and
// purely alphanumeric.
struct EffectCase {
  const char* name;
  int item;
  RaisedStat stat;
  int lowestRise, highestRise;
  const char* opening;
};

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// newly added stat. The 0 after it is reached only by a value outside the four cases.
double statOf(const velk::Hero& h, RaisedStat stat) {
  switch (stat) {
    case RaisedStat::SpellPower: return h.fq.value();
    case RaisedStat::Attack: return h.wlsh.value();
    case RaisedStat::Armour: return h.hj.value();
    case RaisedStat::Life: return h.xl.value();
  }
  return 0;
}

class ItemEffectRange : public ::testing::TestWithParam<EffectCase> {};

}  // namespace

TEST_P(ItemEffectRange, RaisesItsStatByTheFixedAmountPlusEveryRandomPartOfItsRange) {
  const EffectCase& c = GetParam();
  const league::ItemEffect* effect = league::itemEffect(c.item);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->stat, c.stat);
  EXPECT_STREQ(effect->opening, c.opening);
  platform::Random random(20261229);
  const velk::Hero& table = velk::herobject::hero(40);
  const int range = c.highestRise - c.lowestRise + 1;
  // One counter for each possible rise, with slot 0 standing for lowestRise. Item 2 rises 17 to
  // 21, so range is 5 and a rise of 19 is counted in slot 2.
  std::vector<int> seen(static_cast<std::size_t>(range), 0);
  // The number of draws grows with the range so that an even spread reaches every value: item 12
  // has 400 possible rises and gets 12000 draws. The fixed seed makes the outcome the same on each
  // run.
  for (int draw = 0; draw < range * 30; ++draw) {
    // Each draw starts from a new copy of the table hero. Reusing one hero would pile up the
    // rises, and the difference measured below would no longer be that of a single draw.
    velk::Hero hero = table;
    const int part = league::applyEffect(hero, *effect, random);
    const double rise = statOf(hero, c.stat) - statOf(table, c.stat);
    ASSERT_EQ(rise, effect->fixed + part);
    // The two bounds are fatal assertions because the rise becomes a vector index further down; a
    // value outside the range must end the test before that.
    ASSERT_GE(rise, c.lowestRise);
    ASSERT_LE(rise, c.highestRise);
    // A life item raises two fields, xl and xlsx. Comparing their rises shows that the random part
    // is drawn once and added to both.
    if (c.stat == RaisedStat::Life) {
      ASSERT_EQ(hero.xlsx.value() - table.xlsx.value(), rise) << "one draw for both";
    }
    ++seen[static_cast<std::size_t>(rise - c.lowestRise)];
  }
  EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int n) { return n > 0; })) << "every rise of the range occurs";
}

INSTANTIATE_TEST_SUITE_P(
    Items, ItemEffectRange,
    ::testing::Values(
        EffectCase{"SpellPower1", 1, RaisedStat::SpellPower, 12, 15, "法术强度加强了５点，再加上随机产生的"},
        EffectCase{"Attack2", 2, RaisedStat::Attack, 17, 21, "物理攻击力加强了７点，再加上随机产生的"},
        EffectCase{"SpellPower3", 3, RaisedStat::SpellPower, 15, 30, "法术强度加强了１０点，再加上随机产生的"},
        EffectCase{"Attack4", 4, RaisedStat::Attack, 20, 45, "物理攻击力加强了１５点，再加上随机产生的"},
        EffectCase{"SpellPower5", 5, RaisedStat::SpellPower, 21, 60, "法术强度加强了２０点，再加上随机产生的"},
        EffectCase{"Attack6", 6, RaisedStat::Attack, 31, 90, "物理攻击力加强了３０点，再加上随机产生的"},
        EffectCase{"Armour7", 7, RaisedStat::Armour, 25, 30, "护甲增加了１０点，再加上随机产生的"},
        EffectCase{"Armour8", 8, RaisedStat::Armour, 30, 60, "护甲增加了２０点，再加上随机产生的"},
        EffectCase{"Armour9", 9, RaisedStat::Armour, 41, 120, "护甲增加了４０点，再加上随机产生的"},
        EffectCase{"Life10", 10, RaisedStat::Life, 100, 150, "血量增加了50点，再加上随机产生的"},
        EffectCase{"Life11", 11, RaisedStat::Life, 130, 300, "血量增加了100点，再加上随机产生的"},
        EffectCase{"Life12", 12, RaisedStat::Life, 201, 600, "血量增加了200点，再加上随机产生的"}),
    [](const ::testing::TestParamInfo<EffectCase>& info) { return std::string(info.param.name); });

TEST(ItemEffect, TheSameSeedDrawsTheSameParts) {
  // Each generator serves its own hero, so the two streams stay in step however the compiler
  // orders the two calls inside the comparison. Sharing one generator would make the parts differ.
  platform::Random a(5), b(5);
  velk::Hero x = velk::deepCopy(velk::herobject::hero(40)), y = x;
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(league::applyEffect(x, *league::itemEffect(12), a), league::applyEffect(y, *league::itemEffect(12), b));
}

TEST(ItemEffect, SpellPowerItemsNeedASpellPowerAndEveryItemAUseLeft) {
  velk::Hero noSpell = velk::deepCopy(velk::herobject::hero(3));
  // Guards the choice of hero 3: the refusal below means something only while its fq is absent.
  // Item 2 raises attack, so the same hero can still take it.
  ASSERT_TRUE(noSpell.fq.isAbsent());
  EXPECT_FALSE(league::canTake(noSpell, *league::itemEffect(1)));
  EXPECT_TRUE(league::canTake(noSpell, *league::itemEffect(2)));
  velk::Hero spent = velk::deepCopy(velk::herobject::hero(40));
  // sjcs is what canTake reads as the uses left: 0 refuses even an item that suits the hero, and 1
  // is enough.
  spent.sjcs = 0;
  EXPECT_FALSE(league::canTake(spent, *league::itemEffect(2)));
  spent.sjcs = 1;
  EXPECT_TRUE(league::canTake(spent, *league::itemEffect(5)));
}

TEST(ItemEffect, TheNoticeWritesThePartAndTheUsesLeftInPlainDigits) {
  // The part is handed in as 17 rather than drawn, so the text is fixed. The opening keeps its
  // full-width digits, while the part and the uses left are appended in ASCII digits.
  EXPECT_EQ(league::useNotice(*league::itemEffect(4), 17, velk::Num(0)),
            "物理攻击力加强了１５点，再加上随机产生的17点,此英雄还能加强0");
  // Items run from 1 to 12. Either side of that the lookup gives null, so a caller with an
  // unchecked number must test the pointer before dereferencing it.
  EXPECT_EQ(league::itemEffect(13), nullptr);
  EXPECT_EQ(league::itemEffect(0), nullptr);
}
