/*
 * Looks up an item's effect in a fixed table, tests whether a hero may take it and adds the rise
 * to the hero's stat. The effect from itemEffect feeds the other three functions, and the random
 * part answered by applyEffect is what useNotice prints. applyEffect neither repeats the test of
 * canTake nor lowers sjcs.
 */
#include "game/league/item_effects.h"

#include <array>

#include "platform/system/random.h"

namespace league {

namespace {

// Row order matters: itemEffect finds a row by position and does not compare its id. Item 4 has
// spread 26 and offset 4, so its random part is 5 to 30 and the whole rise 20 to 45.
constexpr std::array<ItemEffect, 12> kEffects{{
    {1, RaisedStat::SpellPower, 5, 4, 6, "法术强度加强了５点，再加上随机产生的"},
    {2, RaisedStat::Attack, 7, 5, 9, "物理攻击力加强了７点，再加上随机产生的"},
    {3, RaisedStat::SpellPower, 10, 16, 4, "法术强度加强了１０点，再加上随机产生的"},
    {4, RaisedStat::Attack, 15, 26, 4, "物理攻击力加强了１５点，再加上随机产生的"},
    {5, RaisedStat::SpellPower, 20, 40, 0, "法术强度加强了２０点，再加上随机产生的"},
    {6, RaisedStat::Attack, 30, 60, 0, "物理攻击力加强了３０点，再加上随机产生的"},
    {7, RaisedStat::Armour, 10, 6, 14, "护甲增加了１０点，再加上随机产生的"},
    {8, RaisedStat::Armour, 20, 31, 9, "护甲增加了２０点，再加上随机产生的"},
    {9, RaisedStat::Armour, 40, 80, 0, "护甲增加了４０点，再加上随机产生的"},
    {10, RaisedStat::Life, 50, 51, 49, "血量增加了50点，再加上随机产生的"},
    {11, RaisedStat::Life, 100, 171, 29, "血量增加了100点，再加上随机产生的"},
    {12, RaisedStat::Life, 200, 400, 0, "血量增加了200点，再加上随机产生的"},
}};

}  // namespace

const ItemEffect* itemEffect(int itemId) {
  if (itemId < 1 || itemId > static_cast<int>(kEffects.size())) return nullptr;
  return &kEffects[static_cast<std::size_t>(itemId - 1)];
}

bool canTake(const velk::Hero& hero, const ItemEffect& effect) {
  if (!(hero.sjcs >= 1)) return false;
  // A hero whose fq is not finite can still take the other three kinds.
  return effect.stat != RaisedStat::SpellPower || hero.fq.isFinite();
}

int applyEffect(velk::Hero& hero, const ItemEffect& effect, platform::Random& random) {
  // A whole number 1 … spread, each equally likely (never 0, as a rounded-up
  // draw would give for a draw of exactly 0).
  const int randomPart = 1 + random.intBelow(effect.spread) + effect.offset;
  const double rise = effect.fixed + randomPart;
  switch (effect.stat) {
    case RaisedStat::SpellPower: hero.fq += rise; break;
    case RaisedStat::Attack: hero.wlsh += rise; break;
    case RaisedStat::Armour: hero.hj += rise; break;
    // Life and cap rise by the same amount, so the gap between them stays as it was.
    case RaisedStat::Life:
      hero.xl += rise;
      hero.xlsx += rise;
      break;
  }
  return randomPart;
}

std::string useNotice(const ItemEffect& effect, int randomPart, const velk::Num& usesLeft) {
  return std::string(effect.opening) + std::to_string(randomPart) + "点," + "此英雄还能加强" + usesLeft.toShownText();
}

}  // namespace league
