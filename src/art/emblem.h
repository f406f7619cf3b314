#pragma once
// The generated emblem that makes each hero recognisable: a shape, a colour,
// a pattern and the first character of the hero's name, all derived from the
// hero so that the 111 heroes look different from each other.
#include <string>
#include <string_view>

#include "art/canvas.h"
#include "art/hero_info.h"

namespace art {

struct EmblemStyle {
  int shape = 0;    // 0..7: circle, hexagon, diamond, shield, octagon, square, star, pentagon
  int pattern = 0;  // 0..3: plain, inner ring, rays, dots
  Colour base = 0;  // the hero's own colour
};

EmblemStyle emblemStyle(int heroId);
// The hero's own colour (also the tint of its card).
Colour heroColour(int heroId);

// Draws the emblem of `hero` centred on `centre`, `size` pixels across.
void drawEmblem(Canvas& canvas, const HeroInfo& hero, Point centre, double size);

// The first character (code point) of a UTF-8 text; empty for an empty text.
std::string firstCharacter(std::string_view utf8);

}  // namespace art
