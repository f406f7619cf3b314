#pragma once
// What each of the twelve items does to the hero it is used on: one stat
// (life items: the life and the life cap together) rises by a fixed amount
// plus a random part drawn from the game's random source.
#include <string>

#include "game/velk/hero.h"

namespace platform {
class Random;
}

namespace league {

enum class RaisedStat { SpellPower, Attack, Armour, Life };

struct ItemEffect {
  int id;
  RaisedStat stat;
  int fixed;        // the fixed rise
  int spread;       // the random part is one of 1 … spread, plus offset
  int offset;
  const char* opening;  // the notice's opening text
};

// The effect of item 1..12; null for any other ID.
const ItemEffect* itemEffect(int itemId);

// Whether the hero can take the item: a use left, and a spell power to raise
// for a spell-power item.
bool canTake(const velk::Hero& hero, const ItemEffect& effect);

// Raises the hero's stat by the fixed amount plus a random part drawn from
// `random`; answers the random part.
int applyEffect(velk::Hero& hero, const ItemEffect& effect, platform::Random& random);

// The notice after a use: the opening text, the random part, then the uses
// left.
std::string useNotice(const ItemEffect& effect, int randomPart, const velk::Num& usesLeft);

}  // namespace league
