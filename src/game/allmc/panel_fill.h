#pragma once
// What every screen writes into the detail panels for a hero or an item: the
// pictures and the labelled read-outs, numbers rounded to one decimal place
// (a missing or broken value reads as the cards show it, a dash).
#include <string>
#include <string_view>

#include "game/allmc/info_panels.h"
#include "game/velk/hero.h"
#include "game/velk/item.h"

namespace allmc {

// A text as the panels show it: a missing one reads as a missing number does.
std::string shownText(const velk::Text& value);
// "label" followed by the value as the game shows it.
std::string labelled(std::string_view label, const velk::Num& value);
std::string labelled(std::string_view label, const velk::Text& value);

// `coin` on the hero's picture, the four tabs on the hero's skill icons.
void showHeroPictures(sm& panel, int heroId);
// The name, life, attack, spell power, armour, invincible rounds and role text.
void showHeroTexts(sm& panel, const velk::Hero& hero);
// Both of the above for the hero's record.
void showHero(sm& panel, const velk::Hero& hero);

// `coin` on the item's icon, its name, price and effect text.
void showItem(djsm& panel, const velk::Item& item);

}  // namespace allmc
