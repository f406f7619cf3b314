/*
 * Turns style choices into concrete values: text formats, colours looked up by name and colours
 * computed from others. textFormat sets up a format from a style, and sized starts from that and
 * replaces the size alone. The colour functions work on packed 0xAARRGGBB values, and those that
 * compute a channel from fractions round it through `channel`, which keeps it within one byte.
 */
#include "art/style.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

namespace art {

double textSize(TextStyle s) {
  switch (s) {
    case TextStyle::Title: return 44;
    case TextStyle::Heading: return 24;
    case TextStyle::Body: return 18;
    case TextStyle::Small: return 14;
  }
  // Reached only by a value outside the enumerators; it gets the body size.
  return 18;
}

platform::TextFormat textFormat(TextStyle style, Colour colour, platform::TextAlign align, bool outline) {
  platform::TextFormat f;
  f.size = textSize(style);
  f.colour = colour;
  f.bold = style == TextStyle::Title || style == TextStyle::Heading;
  f.align = align;
  f.outline = outline;
  return f;
}

namespace {

// The array length is written out, so it must change with the rows. The last four entries have no
// palette constant: "dim" and "veil" are black at about 55% and 35% alpha, "glass" is white at
// 20%.
constexpr std::array<std::pair<std::string_view, Colour>, 31> kNamedColours{{
    {"night0", palette::night0},
    {"night1", palette::night1},
    {"night2", palette::night2},
    {"night3", palette::night3},
    {"night4", palette::night4},
    {"goldDark", palette::goldDark},
    {"gold", palette::gold},
    {"goldLight", palette::goldLight},
    {"goldPale", palette::goldPale},
    {"parchment", palette::parchment},
    {"parchmentDark", palette::parchmentDark},
    {"parchmentEdge", palette::parchmentEdge},
    {"ink", palette::ink},
    {"inkSoft", palette::inkSoft},
    {"white", palette::white},
    {"outline", palette::outline},
    {"shadow", palette::shadow},
    {"spell", palette::spell},
    {"physical", palette::physical},
    {"heal", palette::heal},
    {"stun", palette::stun},
    {"shield", palette::shield},
    {"buff", palette::buff},
    {"area", palette::area},
    {"coin", palette::coin},
    {"life", palette::life},
    {"danger", palette::danger},
    {"clear", 0x00000000},
    {"dim", 0x8c000000},
    {"veil", 0x59000000},
    {"glass", 0x33ffffff},
}};

std::optional<Colour> parseHex(std::string_view s) {
  // The length counts the leading '#', so 7 means six digits and 9 means eight.
  if (s.size() != 7 && s.size() != 9) return std::nullopt;
  Colour v = 0;
  for (char ch : s.substr(1)) {
    int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
    if (d < 0) return std::nullopt;
    // Each digit pushes the earlier ones up four bits, so with eight digits the first two end in
    // the alpha byte. Six digits leave that byte 0, and the return below makes it opaque:
    // "#d9a93e" becomes 0xffd9a93e.
    v = v << 4 | static_cast<Colour>(d);
  }
  return s.size() == 7 ? (0xff000000u | v) : v;
}

// Clamping comes before the cast, because converting a negative or too large double to unsigned is
// undefined. Adding 0.5 rounds to nearest: 127.5 gives 128, and 255 stays 255.
unsigned channel(double v) { return static_cast<unsigned>(std::clamp(v, 0.0, 255.0) + 0.5); }

}  // namespace

std::optional<Colour> colourNamed(std::string_view name) {
  // A name starting with '#' is settled by parseHex alone; a malformed one is empty and is not
  // looked up in the table. Table names match exactly, including case.
  if (!name.empty() && name.front() == '#') return parseHex(name);
  for (const auto& [n, c] : kNamedColours)
    if (n == name) return c;
  return std::nullopt;
}

std::optional<TextStyle> textStyleNamed(std::string_view name) {
  if (name == "title") return TextStyle::Title;
  if (name == "heading") return TextStyle::Heading;
  if (name == "body") return TextStyle::Body;
  if (name == "small") return TextStyle::Small;
  return std::nullopt;
}

Colour withAlpha(Colour c, double alpha) { return (c & 0x00ffffffu) | channel(alpha * 255) << 24; }

Colour mix(Colour a, Colour b, double t) {
  // `y` becomes a double before the subtraction, since unsigned 100 - 200 would wrap. From 200 to
  // 100 at t = 0.25 this gives 175. A t outside 0..1 runs past the ends until `channel` clamps it.
  auto ch = [t](unsigned x, unsigned y) { return channel(x + (static_cast<double>(y) - x) * t); };
  return platform::argb(ch(platform::alphaOf(a), platform::alphaOf(b)), ch(platform::redOf(a), platform::redOf(b)),
                        ch(platform::greenOf(a), platform::greenOf(b)), ch(platform::blueOf(a), platform::blueOf(b)));
}

// The white end carries c's own alpha, so mixing changes only the colour; darker does the same
// with black.
Colour lighter(Colour c, double amount) { return mix(c, (c & 0xff000000u) | 0x00ffffffu, amount); }
Colour darker(Colour c, double amount) { return mix(c, c & 0xff000000u, amount); }

Colour fromHsv(double h, double s, double v) {
  // The double fmod brings negative hues into range before they are split into six sectors: -30
  // becomes 330, then 5.5. At full saturation and value, sector 5 gives red 1 and blue 0.5, so
  // 0xffff0080.
  h = std::fmod(std::fmod(h, 360.0) + 360.0, 360.0) / 60.0;
  double c = v * s, x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1)), m = v - c;
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  return platform::argb(255, channel((r + m) * 255), channel((g + m) * 255), channel((b + m) * 255));
}

platform::TextFormat sized(TextStyle style, double px, Colour colour, platform::TextAlign align, bool outline) {
  auto f = textFormat(style, colour, align, outline);
  // `style` still decides the boldness; only its size is replaced.
  f.size = std::round(px);
  return f;
}

}  // namespace art
