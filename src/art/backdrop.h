#pragma once
// Full-screen backgrounds: the title screen's night sky with the game's name
// and fanned hero cards, and the battle table with its two row zones.
#include <string>
#include <string_view>

#include "art/canvas.h"

namespace art {

bool backdropKnown(std::string_view kind);
// `top` and `bottom`: the title and subtitle (title), or the captions of the
// top and bottom row zones (battle: the table with its captions; rowCaptions:
// the captions alone, for a layer that stays above the cards).
void drawBackdrop(Canvas& canvas, std::string_view kind, const Rect& area, const std::string& top,
                  const std::string& bottom);

// Where the battle table's captions of its two rows sit: above the top row's
// zone and below the bottom row's, clear of the cards, of their pop-in and of
// the skill cards' places and flights between the rows.
struct RowCaptions {
  Rect top, bottom;
};
RowCaptions battleRowCaptions(const Rect& area);

}  // namespace art
