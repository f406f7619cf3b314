/*
 * Checks how heroes and items turn into stored values and back, and that deep copies are
 * independent. heroFields() lists the stored names in order and leads from each name to its
 * member, as a number or as a text. Most tests start from playedHero(), which mixes absent, NaN,
 * zero and fractional fields, and compare results with sameHero. Reading fails in two grades: a
 * field of the wrong kind becomes absent with a warning, while a bad record or ID gives no result
 * and an error in the CodecReport.
 */
#include "game/velk/hero_codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/velk/item.h"
#include "platform/value/value.h"

namespace velk {
namespace {

using platform::Value;

// A roster copy as play leaves it: a fraction from life steal, a spell power
// that turned NaN when a bonus met an absent one, a slot with no cooldown
// length, and most effect fields absent.
Hero playedHero() {
  Hero h;
  h.ID = 14;
  h.name = "狂斧蛮兵";
  h.gmjg = 3000;
  h.xl = 1966.5;
  h.xlsx = 2000;
  h.wlsh = 160;
  h.fq = std::numeric_limits<double>::quiet_NaN();
  h.hj = 95;
  h.wd = 0;
  h.wshj = 2;
  h.sjcs = 4;
  h.yxsm = "英雄定位：近战输出";
  for (int slot = 1; slot <= 4; ++slot) {
    Skill& s = h.skill(slot);
    s.jntext = "技能" + std::to_string(slot);
    s.jn = 100 * slot;
    s.jncd = 0;
    s.jncdsx = 5 + slot;
  }
  h.skill(1).wlshbs = 0.75;
  h.skill(1).jnmb = 3;
  h.skill(2).jnxx = 0.35;
  // Replaces the 5 + 3 = 8 set by the loop. A Num() is absent, which the codec must keep apart
  // from the 0 in jncd.
  h.skill(3).jncdsx = Num();
  h.skill(3).jnbs = -2.5;
  h.skill(3).jf = 2;
  h.jnaddcd = {-1, -1, -1, -1};
  return h;
}

// Takes a copy because the accessors hand out writable pointers into the hero.
std::size_t presentFields(Hero h) {
  std::size_t n = 0;
  for (const HeroField& f : heroFields()) {
    if (f.number ? f.number(h)->present() : f.text(h)->has_value()) ++n;
  }
  return n;
}

// The 80 are 12 head fields, four slot blocks of 16 and four jnaddcd fields. Slot 1 thus starts at
// index 12, slot 2 at 28, and slot 4 ends at 12 + 64 - 1 = 75.
TEST(HeroFields, EightyNamesInStoredOrder) {
  const auto& fields = heroFields();
  ASSERT_EQ(fields.size(), 80u);
  EXPECT_EQ(fields[0].name, "ID");
  EXPECT_EQ(fields[11].name, "yxsm");
  EXPECT_EQ(fields[12].name, "jntext1");
  EXPECT_EQ(fields[13].name, "jn1");
  EXPECT_EQ(fields[28].name, "jntext2");
  EXPECT_EQ(fields[75].name, "jncdsx4");
  EXPECT_EQ(fields[79].name, "jnaddcd4");
  std::vector<std::string> seen;
  for (const HeroField& f : fields) {
    // Exactly one of the two accessors is set. Code that walks the fields tests number and
    // otherwise uses text.
    EXPECT_NE(f.number == nullptr, f.text == nullptr) << f.name;
    for (const std::string& s : seen) EXPECT_NE(s, f.name);
    seen.emplace_back(f.name);
  }
}

// Numbers the number fields 1, 2, 3 and so on, skipping texts. The head has 10 of them and each
// slot 15, so jn1 gets 11, jncdsx1 gets 25 and jnaddcd4 gets 10 + 60 + 4 = 74. Two names leading
// to one member would leave a wrong number behind.
TEST(HeroFields, EachNameReachesItsOwnMember) {
  Hero h;
  double next = 1;
  for (const HeroField& f : heroFields()) {
    if (f.number) *f.number(h) = next++;
  }
  EXPECT_TRUE(h.ID.same(1));
  EXPECT_TRUE(h.sjcs.same(10));
  EXPECT_TRUE(h.skill(1).jn.same(11));
  EXPECT_TRUE(h.skill(1).jncdsx.same(25));
  EXPECT_TRUE(h.skill(4).jf.same(68));
  EXPECT_TRUE(h.jnaddcd[3].same(74));
}

TEST(HeroCodec, WritesExactlyThePresentFields) {
  const Hero h = playedHero();
  Value v = heroToValue(h);
  ASSERT_TRUE(v.isRecord());
  EXPECT_EQ(v.size(), presentFields(h));
  // An absent field gets no key at all, while a NaN is present and is written as a number.
  EXPECT_TRUE(v["jncdsx3"].isAbsent());
  EXPECT_TRUE(v["jnbs1"].isAbsent());
  ASSERT_TRUE(v["fq"].isNumber());
  EXPECT_TRUE(std::isnan(v["fq"].asNumber()));
  EXPECT_EQ(v["xl"].asNumber(), 1966.5);
  EXPECT_EQ(v["name"].asString(), "狂斧蛮兵");
  EXPECT_EQ(v.asRecord().front().first, "ID");
}

TEST(HeroCodec, RoundTripThroughBytesKeepsAbsentNaNAndFractions) {
  const Hero h = playedHero();
  // Standard JSON has no way to write NaN, so this also checks that platform's encoder and decoder
  // carry it through.
  std::optional<Value> bytes = platform::decodeJson(platform::encodeJson(heroToValue(h)));
  ASSERT_TRUE(bytes);
  CodecReport report;
  std::optional<Hero> back = heroFromValue(*bytes, &report);
  ASSERT_TRUE(back) << report.error;
  EXPECT_TRUE(report.warnings.empty());
  EXPECT_TRUE(sameHero(*back, h));
  EXPECT_TRUE(back->skill(3).jncdsx.isAbsent());
  EXPECT_TRUE(back->fq.isNaN());
  EXPECT_TRUE(back->skill(1).wlshbs.same(0.75));
}

TEST(HeroCodec, IgnoresUnknownKeysAndReadsWrongKindsAsAbsent) {
  Value v = heroToValue(playedHero());
  // A key no field knows is passed over without a warning; the two warnings below come from hj and
  // name.
  v.set("bz", "旧版数值");
  v.set("hj", "95");
  v.set("name", 7.0);
  CodecReport report;
  std::optional<Hero> h = heroFromValue(v, &report);
  ASSERT_TRUE(h);
  EXPECT_TRUE(h->hj.isAbsent());
  EXPECT_FALSE(h->name.has_value());
  EXPECT_TRUE(h->wlsh.same(160));
  ASSERT_EQ(report.warnings.size(), 2u);
  // Warnings follow the stored field order, so name comes before hj although hj was spoiled first.
  EXPECT_NE(report.warnings[0].find("name"), std::string::npos);
  EXPECT_NE(report.warnings[1].find("hj"), std::string::npos);
}

// Without a numeric ID there is no hero, whatever else the record holds. This is stricter than for
// other fields, whose wrong kinds only read as absent.
TEST(HeroCodec, RefusesWhatIsNoHeroRecord) {
  Value noId = heroToValue(playedHero());
  noId.set("ID", Value());
  Value textId = heroToValue(playedHero());
  textId.set("ID", "14");
  const struct {
    Value in;
    const char* reason;
  } cases[] = {
      {Value(3.0), "not a record"},
      {Value(platform::Array{}), "not a record"},
      {Value(), "not a record"},
      {noId, "ID missing"},
      {textId, "not a number"},
  };
  for (const auto& c : cases) {
    CodecReport report;
    EXPECT_FALSE(heroFromValue(c.in, &report));
    EXPECT_NE(report.error.find(c.reason), std::string::npos) << report.error;
  }
  EXPECT_FALSE(heroFromValue(Value(1.0)));  // no report wanted
}

TEST(HeroCodec, ArraysReadAllOrNothing) {
  const std::vector<Hero> team(3, playedHero());
  std::optional<std::vector<Hero>> back = herosFromValue(herosToValue(team));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 3u);
  EXPECT_TRUE(sameHero((*back)[2], team[2]));

  Value broken = herosToValue(team);
  // One bad entry refuses the whole team, and the error names it by its index counted from 0.
  broken.mutableArray()[1] = Value("junk");
  CodecReport report;
  EXPECT_FALSE(herosFromValue(broken, &report));
  EXPECT_NE(report.error.find("entry 1"), std::string::npos) << report.error;

  CodecReport notArray;
  EXPECT_FALSE(herosFromValue(heroToValue(team[0]), &notArray));
  EXPECT_NE(notArray.error.find("not an array"), std::string::npos);
  // An empty array is a valid team of none, unlike a value that is no array.
  EXPECT_TRUE(herosFromValue(Value(platform::Array{}))->empty());
}

TEST(DeepCopy, CopiesEveryFieldAndSharesNothing) {
  const std::vector<Hero> source = {playedHero(), playedHero()};
  std::vector<Hero> copy = deepCopy(source);
  ASSERT_EQ(copy.size(), 2u);
  EXPECT_TRUE(sameHero(copy[0], source[0]));
  EXPECT_TRUE(copy[0].skill(3).jncdsx.isAbsent());  // absent stays absent, not 0
  EXPECT_TRUE(copy[1].fq.isNaN());

  // Changes a head number, a number inside a slot and a text, so sharing at any of these levels
  // would show in the source.
  copy[0].xl -= 500;
  copy[0].skill(1).jncd = 6;
  *copy[1].name = "改名";
  EXPECT_TRUE(source[0].xl.same(1966.5));
  EXPECT_TRUE(source[0].skill(1).jncd.same(0));
  EXPECT_EQ(*source[1].name, "狂斧蛮兵");

  Hero single = deepCopy(source[1]);
  EXPECT_TRUE(sameHero(single, source[1]));
  EXPECT_TRUE(deepCopy(std::vector<Hero>{}).empty());
}

TEST(ItemCodec, RoundTripAndRefusal) {
  Item item{Num(3), std::string("奥术法杖"), Num(10), std::string("永久增加１０点法术强度+随机5-20点"), Num(900)};
  Value v = itemToValue(item);
  // All five fields of the item are present, so all five are written.
  EXPECT_EQ(v.size(), 5u);
  std::optional<Value> bytes = platform::decodeJson(platform::encodeJson(itemsToValue({item, item})));
  ASSERT_TRUE(bytes);
  std::optional<std::vector<Item>> back = itemsFromValue(*bytes);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 2u);
  EXPECT_TRUE(sameItem((*back)[1], item));

  v.set("ID", Value());
  CodecReport report;
  EXPECT_FALSE(itemFromValue(v, &report));
  EXPECT_EQ(report.error, "ID missing");
}

}  // namespace
}  // namespace velk
