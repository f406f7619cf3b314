#pragma once
// Small drawn symbols: the pictures of skill kinds, items, tactics bonuses
// and button icons. Each fills a square box with one colour and a darker edge.
#include <optional>
#include <string_view>

#include "art/canvas.h"
#include "art/hero_info.h"

namespace art {

enum class Pictogram {
  Sword, Shield, Heart, Star, Cross, Bolt, ArrowUp, Burst, Orb, Potion,
  Close, Speaker, Reticle, Coin, Crown, Swirl, Play, Book, Cards, Vs
};

std::optional<Pictogram> pictogramNamed(std::string_view name);

// Draws the symbol centred in `box` (the largest square that fits).
void drawPictogram(Canvas& canvas, Pictogram p, const Rect& box, Colour fill, Colour edge);

// The symbol and accent colour of a skill kind, used on skill icons, cards and skill cards.
Pictogram pictogramOf(SkillKind kind);
Colour accentOf(SkillKind kind);

}  // namespace art
