#pragma once
// Full-screen backgrounds: the title screen's night sky with the game's name
// and fanned hero cards, and the battle table with its two row zones.
#include <string>
#include <string_view>

#include "art/canvas.h"

namespace art {

bool backdropKnown(std::string_view kind);
// `top` and `bottom`: the title and subtitle (title), or the captions of the
// top and bottom row zones (battle).
void drawBackdrop(Canvas& canvas, std::string_view kind, const Rect& area, const std::string& top,
                  const std::string& bottom);

}  // namespace art
