#pragma once
// The look language of the clip definitions: a frame's picture is a list of
// layers drawn in order. Each layer is a JSON object whose first key names
// its kind:
//   {"panel": [x,y,w,h], "radius": r, "fill": colour | [top, bottom],
//    "border": colour, "borderWidth": px, "shadow": px, "glow": colour}
//   {"circle": [cx,cy,r], "fill": ..., "border": ..., "borderWidth": px, "shadow": px}
//   {"polygon": [[x,y], ...], "fill": ..., "border": ..., "borderWidth": px}
//   {"line": [x1,y1,x2,y2], "colour": c, "width": px}
//   {"text": "…", "rect": [x,y,w,h], "style": s, "size": px, "colour": c,
//    "align": a, "bold": b, "outline": b}
//   {"icon": "sword", "rect": [x,y,w,h], "colour": c, "edge": c}
//   {"glow": [x,y,w,h], "radius": r, "colour": c, "width": px}
//   {"brackets": [x,y,w,h], "colour": c, "length": px, "width": px}
//   {"stamp": "…", "rect": [x,y,w,h], "colour": c, "angle": degrees}
//   {"backdrop": "title" | "battle" | "rowCaptions", "rect": [x,y,w,h], "top": "…", "bottom": "…"}
// Colours are palette names (style.h) or "#rrggbb" / "#aarrggbb".
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "art/canvas.h"
#include "art/pictogram.h"

namespace art {

struct Layer {
  enum class Kind { Panel, Circle, Polygon, Line, Text, Icon, Glow, Brackets, Stamp, Backdrop };
  Kind kind = Kind::Panel;
  Rect rect;                       // panel, text, icon, glow, brackets, stamp, backdrop
  std::vector<Point> points;       // polygon; line (two points); circle (centre) with radius
  double radius = 0;
  std::optional<Colour> fill, fillBottom, border, glowColour;
  Colour colour = 0xffffffff;
  Colour edge = 0xff120a04;
  double width = 2, length = 16, shadow = 0, angle = 0;
  std::string text;                // text, stamp; backdrop kind
  std::string top, bottom;         // backdrop captions
  platform::TextFormat format;     // text
  Pictogram icon = Pictogram::Star;
};

// Reads one layer; throws std::invalid_argument naming `where` on a layer
// it cannot read (unknown kind, colour, style or icon, a missing rectangle).
Layer parseLayer(const nlohmann::json& j, const std::string& where);
std::vector<Layer> parseLayers(const nlohmann::json& j, const std::string& where);

void drawLayers(Canvas& canvas, const std::vector<Layer>& layers);

// Reads a colour value ("gold", "#ff8800"); throws naming `where`.
Colour parseColour(const nlohmann::json& j, const std::string& where);
// Reads a text format from the keys "style", "size", "colour", "align",
// "bold", "outline" and "wrap" of `j`.
platform::TextFormat parseTextFormat(const nlohmann::json& j, const std::string& where);
Rect parseRect(const nlohmann::json& j, const std::string& where);

}  // namespace art
