#pragma once
// The game's look in one place: the palette, the type scale and the accent
// colour of every meaning. Every picture the library draws takes its colours
// and text sizes from here, and the clip definitions name them ("gold",
// "heading") instead of spelling numbers.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/display/text_field.h"

namespace art {

using Colour = std::uint32_t;  // 0xAARRGGBB, straight alpha

namespace palette {
// Night-blue background family, darkest first.
inline constexpr Colour night0 = 0xff070d1c;
inline constexpr Colour night1 = 0xff0d1830;
inline constexpr Colour night2 = 0xff16254a;
inline constexpr Colour night3 = 0xff22386a;
inline constexpr Colour night4 = 0xff33508f;
// Warm gold for frames, titles and primary buttons.
inline constexpr Colour goldDark = 0xff7a5518;
inline constexpr Colour gold = 0xffd9a93e;
inline constexpr Colour goldLight = 0xfff6d77e;
inline constexpr Colour goldPale = 0xfffff0c2;
// Parchment panels with dark text.
inline constexpr Colour parchment = 0xfff4e7c5;
inline constexpr Colour parchmentDark = 0xffe2cc98;
inline constexpr Colour parchmentEdge = 0xffb8975a;
inline constexpr Colour ink = 0xff2c1c0c;
inline constexpr Colour inkSoft = 0xff5e4526;
inline constexpr Colour white = 0xffffffff;
inline constexpr Colour outline = 0xff120a04;  // thin dark outline of text on pictures
inline constexpr Colour shadow = 0x99000000;
// One accent per meaning, used everywhere.
inline constexpr Colour spell = 0xff3f8cff;
inline constexpr Colour physical = 0xffe04848;
inline constexpr Colour heal = 0xff3fc06a;
inline constexpr Colour stun = 0xffa262e8;
inline constexpr Colour shield = 0xfff3e7b0;
inline constexpr Colour buff = 0xfff08a2c;
inline constexpr Colour area = 0xff2cc2c8;
inline constexpr Colour coin = 0xffffd23f;
inline constexpr Colour life = 0xff7cf29a;   // life read-outs on dark ground
inline constexpr Colour danger = 0xffff5a4a; // target marks
}  // namespace palette

// The type scale: four sizes, one font (WenQuanYi Micro Hei).
enum class TextStyle { Title, Heading, Body, Small };
double textSize(TextStyle s);

// A text format in the style of the game: the size of `style`, bold for
// titles and headings, an outline for text that sits on pictures.
platform::TextFormat textFormat(TextStyle style, Colour colour, platform::TextAlign align = platform::TextAlign::Left,
                                bool outline = false);
// The same at a size of its own, rounded to whole pixels.
platform::TextFormat sized(TextStyle style, double px, Colour colour, platform::TextAlign align, bool outline);

// Named colours and text styles as the clip definitions spell them; a
// "#rrggbb" or "#aarrggbb" string is a literal colour. Empty for an unknown name.
std::optional<Colour> colourNamed(std::string_view name);
std::optional<TextStyle> textStyleNamed(std::string_view name);

// Colour arithmetic used by every painter.
Colour withAlpha(Colour c, double alpha);            // alpha 0..1 replaces c's alpha
Colour mix(Colour a, Colour b, double t);            // straight line from a (t=0) to b (t=1)
Colour lighter(Colour c, double amount);             // towards white
Colour darker(Colour c, double amount);              // towards black
Colour fromHsv(double hueDegrees, double saturation, double value);

}  // namespace art
