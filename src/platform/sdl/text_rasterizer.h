#pragma once
// Text pixels for text fields and painted labels: SDL_ttf with the game's one
// CJK font, WenQuanYi Micro Hei. Works without a video device, so headless
// runs and tests draw the same text as the window.
#include <stdexcept>
#include <string>
#include <vector>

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
// would pass the box, each line aligned as the format says, with a thin dark
// outline (light for dark text) when asked, the lines from the top of the
// box down or, for a middle format, in the middle of its height (never above
// its top). A line never begins with closing punctuation nor ends with
// opening punctuation: such a mark that does not fit takes the character
// before (or after) it onto the next line. Text that does not fit below is
// cut off.
SurfacePtr rasterizeText(const std::string& text, const TextFormat& format, int width, int height);

// One line as rasterizeText lays it out in a box `width` pixels wide: its
// text and the box its glyphs take (left edge, top, advance width, the font's
// height), in the box's pixels. The tops are those of lines that start at the
// box's top; a middle format moves them all down by one amount, so that the
// lines stand in the middle of the box's height.
struct TextLine {
  std::string text;
  Rect box;
};
// Every line of `text`, also those that fall below a box and are cut off there.
std::vector<TextLine> layOutText(const std::string& text, const TextFormat& format, int width);

// The width a box needs to hold text on one line: its widest line (newlines
// still break) and the gutters at both edges.
double measureLine(const std::string& text, const TextFormat& format);

// Opens the font and installs rasterizeText as the text rasterizer of every
// text field, and measureLine as their measurer. Throws FontMissing when the
// font is not there.
void installTextRasterizer();

}  // namespace platform
