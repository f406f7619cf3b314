/*
 * Turns the JSON layer lists of a look into Layer values and paints them on a Canvas. parseLayers
 * hands each entry to parseLayer, which picks the kind from the key it finds and fills the fields
 * that drawLayers reads back for that kind. The kinds share fields such as points, radius and
 * width, so the reading case and the drawing case of a kind must agree on what a field holds.
 * Point counts are checked while reading, and drawing relies on that. Reading errors leave
 * parseLayer as std::invalid_argument with the place in the text.
 */
#include "art/look.h"

#include <cmath>
#include <stdexcept>

#include "art/backdrop.h"

namespace art {

namespace {

using nlohmann::json;

// The fixed prefix doubles as a marker: parseLayer looks for it to tell a message that already
// names its place from one that doesn't. [[noreturn]] lets parseAlign and kindOf end in this call
// without returning a value.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
  throw std::invalid_argument("art library, " + where + ": " + what);
}

// A missing key gives the fallback, but a key set to null counts as present and throws. The
// message carries no place, because none is passed in; parseLayer adds it, while a direct caller
// of parseTextFormat gets the bare text.
double number(const json& j, const char* key, double fallback) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (!it->is_number()) throw std::invalid_argument(std::string("'") + key + "' must be a number");
  return it->get<double>();
}

// An empty result makes drawShape skip that step; a key that is present with a bad colour throws
// instead of being skipped.
std::optional<Colour> optionalColour(const json& j, const char* key, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) return std::nullopt;
  return parseColour(*it, where + " '" + key + "'");
}

Point parsePoint(const json& j, const std::string& where) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) fail(where, "a point is [x, y]");
  return {j[0].get<double>(), j[1].get<double>()};
}

platform::TextAlign parseAlign(const json& j, const std::string& where) {
  std::string a = j.get<std::string>();
  if (a == "left") return platform::TextAlign::Left;
  if (a == "centre") return platform::TextAlign::Centre;
  if (a == "right") return platform::TextAlign::Right;
  fail(where, "unknown alignment '" + a + "'");
}

// Sets fillBottom only after fill, so paintOf may dereference fill whenever fillBottom is there. A
// single colour leaves fillBottom empty, which means a solid fill.
void readFill(Layer& l, const json& j, const std::string& where) {
  auto it = j.find("fill");
  if (it == j.end()) return;
  if (it->is_array()) {
    if (it->size() != 2) fail(where, "a gradient fill is [top, bottom]");
    l.fill = parseColour((*it)[0], where);
    l.fillBottom = parseColour((*it)[1], where);
  } else {
    l.fill = parseColour(*it, where);
  }
}

void readShapeStyle(Layer& l, const json& j, const std::string& where) {
  readFill(l, j, where);
  l.border = optionalColour(j, "border", where);
  l.glowColour = optionalColour(j, "glow", where);
  l.width = number(j, "borderWidth", 3);
  l.shadow = number(j, "shadow", 0);
  l.radius = number(j, "radius", 12);
}

Layer::Kind kindOf(const json& j, const std::string& where) {
  // The order of this table decides when several keys fit: a layer with both "glow" and "panel" is
  // a panel with a glow colour, because panel is tried before glow. The order of keys in the JSON
  // plays no part.
  static const std::pair<const char*, Layer::Kind> kinds[] = {
      {"panel", Layer::Kind::Panel},       {"circle", Layer::Kind::Circle},   {"polygon", Layer::Kind::Polygon},
      {"line", Layer::Kind::Line},         {"text", Layer::Kind::Text},       {"icon", Layer::Kind::Icon},
      {"glow", Layer::Kind::Glow},         {"brackets", Layer::Kind::Brackets}, {"stamp", Layer::Kind::Stamp},
      {"backdrop", Layer::Kind::Backdrop}};
  for (const auto& [key, kind] : kinds)
    if (j.contains(key)) return kind;
  fail(where, "a layer names none of panel, circle, polygon, line, text, icon, glow, brackets, stamp, backdrop: " +
                  j.dump());
}

Paint paintOf(const Layer& l) {
  return l.fillBottom ? Paint::vertical(*l.fill, *l.fillBottom) : Paint::solid(*l.fill);
}

void drawShape(Canvas& c, const Layer& l, const Shape& s) {
  if (l.glowColour) c.glow(s, 10, *l.glowColour);
  if (l.shadow > 0) c.shadow(s, l.shadow, palette::shadow, 0, l.shadow * 0.4);
  if (l.fill) c.fill(s, paintOf(l));
  if (l.border && l.width > 0) c.stroke(s, l.width, *l.border);
}

void drawBrackets(Canvas& c, const Layer& l) {
  const Rect& r = l.rect;
  double len = l.length, w = l.width;
  Point corners[4] = {{r.x, r.y}, {r.right(), r.y}, {r.x, r.bottom()}, {r.right(), r.bottom()}};
  for (const Point& p : corners) {
    // The signs point from the corner into the rectangle. Comparing doubles for equality works
    // because the corners were copied from the same r.x and r.y.
    double sx = p.x == r.x ? 1 : -1, sy = p.y == r.y ? 1 : -1;
    Point inner{p.x + sx * w / 2, p.y + sy * w / 2};
    Shape h = Shape::segment(inner, {inner.x + sx * len, inner.y}, w);
    Shape v = Shape::segment(inner, {inner.x, inner.y + sy * len}, w);
    for (const Shape& s : {h, v}) {
      c.shadow(s, 3, withAlpha(0xff000000, 0.6), 0, 1);
      c.fill(s, Paint::solid(l.colour));
    }
  }
}

// Paints the stamp upright on a surface of its own, with its origin at 0, and tilts the finished
// picture as one piece; the position of l.rect enters only through its centre. Rounding the size
// up keeps a fractional width such as 80.5 from losing its last column.
void drawStamp(Canvas& c, const Layer& l) {
  platform::Surface flat(static_cast<int>(std::ceil(l.rect.w)), static_cast<int>(std::ceil(l.rect.h)));
  Canvas stamp(flat);
  Rect box{2, 2, l.rect.w - 4, l.rect.h - 4};
  stamp.fill(Shape::roundRect(box, 6), Paint::solid(withAlpha(palette::parchment, 0.78)));
  stamp.stroke(Shape::roundRect(box, 6), 3, l.colour);
  stamp.stroke(Shape::roundRect(box, 6).grown(-5), 1.2, l.colour);
  auto format = textFormat(TextStyle::Heading, l.colour, platform::TextAlign::Centre);
  format.size = std::round(l.rect.h * 0.5);
  // A rectangle 40 high gives size 20 and a text box from 6.8 to 36.8: its top lies 0.66 of the
  // size above the middle.
  stamp.text(l.text, {0, l.rect.h / 2 - format.size * 0.66, l.rect.w, format.size * 1.5}, format);
  c.blitRotated(flat, l.rect.centre(), l.angle, 0.92);
}

}  // namespace

Colour parseColour(const json& j, const std::string& where) {
  if (!j.is_string()) fail(where, "a colour is a name or \"#rrggbb\"");
  auto c = colourNamed(j.get<std::string>());
  if (!c) fail(where, "unknown colour '" + j.get<std::string>() + "'");
  return *c;
}

// Negative and zero sizes pass, and the line kind depends on that: it reads its two end points
// through here.
Rect parseRect(const json& j, const std::string& where) {
  if (!j.is_array() || j.size() != 4) fail(where, "a rectangle is [x, y, w, h]");
  for (const auto& v : j)
    if (!v.is_number()) fail(where, "a rectangle is [x, y, w, h]");
  return {j[0].get<double>(), j[1].get<double>(), j[2].get<double>(), j[3].get<double>()};
}

platform::TextFormat parseTextFormat(const json& j, const std::string& where) {
  TextStyle style = TextStyle::Body;
  if (auto it = j.find("style"); it != j.end()) {
    auto s = textStyleNamed(it->get<std::string>());
    if (!s) fail(where, "unknown text style '" + it->get<std::string>() + "'");
    style = *s;
  }
  Colour colour = j.contains("colour") ? parseColour(j["colour"], where) : palette::ink;
  platform::TextAlign align = j.contains("align") ? parseAlign(j["align"], where) : platform::TextAlign::Left;
  platform::TextFormat f = textFormat(style, colour, align, j.value("outline", false));
  // Without "size" or "bold" the style's own values stay, whereas wrap and fit fall back to true
  // and false whatever the style says.
  f.size = number(j, "size", f.size);
  f.bold = j.value("bold", f.bold);
  f.wrap = j.value("wrap", true);
  f.fit = j.value("fit", false);
  return f;
}

Layer parseLayer(const json& j, const std::string& where) {
  if (!j.is_object()) fail(where, "a layer is an object");
  Layer l;
  l.kind = kindOf(j, where);
  try {
    switch (l.kind) {
      case Layer::Kind::Panel:
        // kindOf has found this key, so operator[] may read it from the const json; "rect" may be
        // missing and goes through at(), which throws.
        l.rect = parseRect(j["panel"], where);
        readShapeStyle(l, j, where);
        break;
      case Layer::Kind::Circle: {
        const json& c = j["circle"];
        if (!c.is_array() || c.size() != 3) fail(where, "a circle is [cx, cy, r]");
        l.points = {{c[0].get<double>(), c[1].get<double>()}};
        readShapeStyle(l, j, where);
        // Has to follow readShapeStyle, which has just put the "radius" key or 12 here: [50, 50,
        // 20] would otherwise be drawn with radius 12.
        l.radius = c[2].get<double>();
        break;
      }
      case Layer::Kind::Polygon:
        for (const auto& p : j["polygon"]) l.points.push_back(parsePoint(p, where));
        if (l.points.size() < 3) fail(where, "a polygon needs three points");
        readShapeStyle(l, j, where);
        break;
      case Layer::Kind::Line: {
        Rect r = parseRect(j["line"], where);
        // The four numbers are two points here, so w and h hold the second end: [10, 20, 110, 20]
        // runs from (10, 20) to (110, 20).
        l.points = {{r.x, r.y}, {r.w, r.h}};
        l.colour = parseColour(j.value("colour", json("gold")), where);
        l.width = number(j, "width", 2);
        break;
      }
      case Layer::Kind::Text:
        l.text = j["text"].get<std::string>();
        l.rect = parseRect(j.at("rect"), where);
        l.format = parseTextFormat(j, where);
        break;
      case Layer::Kind::Icon: {
        auto p = pictogramNamed(j["icon"].get<std::string>());
        if (!p) fail(where, "unknown icon '" + j["icon"].get<std::string>() + "'");
        l.icon = *p;
        l.rect = parseRect(j.at("rect"), where);
        l.colour = parseColour(j.value("colour", json("gold")), where);
        l.edge = parseColour(j.value("edge", json("outline")), where);
        break;
      }
      case Layer::Kind::Glow:
        l.rect = parseRect(j["glow"], where);
        l.radius = number(j, "radius", 12);
        l.colour = parseColour(j.value("colour", json("goldLight")), where);
        l.width = number(j, "width", 8);
        break;
      case Layer::Kind::Brackets:
        l.rect = parseRect(j["brackets"], where);
        l.colour = parseColour(j.value("colour", json("danger")), where);
        l.length = number(j, "length", 18);
        l.width = number(j, "width", 4);
        break;
      case Layer::Kind::Stamp:
        l.text = j["stamp"].get<std::string>();
        l.rect = parseRect(j.at("rect"), where);
        l.colour = parseColour(j.value("colour", json("danger")), where);
        l.angle = number(j, "angle", -15);
        break;
      case Layer::Kind::Backdrop:
        l.text = j["backdrop"].get<std::string>();
        if (!backdropKnown(l.text)) fail(where, "unknown backdrop '" + l.text + "'");
        l.rect = parseRect(j.at("rect"), where);
        l.top = j.value("top", "");
        l.bottom = j.value("bottom", "");
        break;
    }
  } catch (const json::exception& e) {
    // json::exception doesn't derive from std::invalid_argument, hence two handlers. What fail
    // throws here leaves the function without passing through the second one.
    fail(where, std::string("malformed layer ") + j.dump() + ": " + e.what());
  } catch (const std::invalid_argument& e) {
    std::string what = e.what();
    // rfind from position 0 matches at the start alone. Messages built by fail go on unchanged;
    // number's "'width' must be a number" gains the place and the layer's text.
    if (what.rfind("art library", 0) == 0) throw;
    fail(where, what + " in " + j.dump());
  }
  return l;
}

std::vector<Layer> parseLayers(const json& j, const std::string& where) {
  if (!j.is_array()) fail(where, "a look is a list of layers");
  std::vector<Layer> out;
  for (const auto& layer : j) out.push_back(parseLayer(layer, where));
  return out;
}

// Reads points[0] and points[1] without a size check, so a Layer built by hand needs one point for
// a circle and two for a line, as parseLayer provides.
void drawLayers(Canvas& c, const std::vector<Layer>& layers) {
  for (const auto& l : layers) {
    switch (l.kind) {
      case Layer::Kind::Panel: drawShape(c, l, Shape::roundRect(l.rect, l.radius)); break;
      case Layer::Kind::Circle: drawShape(c, l, Shape::circle(l.points[0], l.radius)); break;
      case Layer::Kind::Polygon: drawShape(c, l, Shape::polygon(l.points)); break;
      case Layer::Kind::Line: c.fill(Shape::segment(l.points[0], l.points[1], l.width), Paint::solid(l.colour)); break;
      case Layer::Kind::Text: c.text(l.text, l.rect, l.format); break;
      case Layer::Kind::Icon: drawPictogram(c, l.icon, l.rect, l.colour, l.edge); break;
      case Layer::Kind::Glow: {
        Shape s = Shape::roundRect(l.rect, l.radius);
        c.glow(s, l.width, l.colour);
        c.stroke(s, 2.5, l.colour);
        break;
      }
      case Layer::Kind::Brackets: drawBrackets(c, l); break;
      case Layer::Kind::Stamp: drawStamp(c, l); break;
      case Layer::Kind::Backdrop: drawBackdrop(c, l.text, l.rect, l.top, l.bottom); break;
    }
  }
}

}  // namespace art
