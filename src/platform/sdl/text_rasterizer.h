#pragma once
// Text pixels for text fields and painted labels: SDL_ttf with the game's one
// CJK font, WenQuanYi Micro Hei. Works without a video device, so headless
// runs and tests draw the same text as the window.
#include <stdexcept>
#include <string>

#include "platform/display/text_field.h"

namespace platform {

// The game's font is not installed.
class FontMissing : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The font file: asked of fontconfig first, then the Debian package's path.
// Throws FontMissing, naming the package fonts-wqy-microhei, when neither has it.
std::string findGameFont();

// Lays `text` out in a box of width × height and draws it: lines broken at
// newlines and, when the format wraps, wherever the next character or word
// would pass the box (never before closing punctuation), each line aligned as
// the format says, with a thin dark outline (light for dark text) when asked.
// Text that does not fit below is cut off.
SurfacePtr rasterizeText(const std::string& text, const TextFormat& format, int width, int height);

// Opens the font and installs rasterizeText as the text rasterizer of every
// text field. Throws FontMissing when the font is not there.
void installTextRasterizer();

}  // namespace platform
