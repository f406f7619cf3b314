/*
 * Draws small symbols scaled to whatever box they are given. Coordinates are fractions of a unit
 * square, which UnitBox maps to pixels. mainShape builds the form of a symbol, joining parts into
 * one shape through united where there are several, and drawPictogram lays down shadow, fill,
 * stroke and, on top, drawDetails. The "VS" lettering takes a path of its own and skips these
 * steps. The last two functions give a skill kind its symbol and colour.
 */
#include "art/pictogram.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace art {

namespace {

// Maps the unit square onto the largest square centred in a box.
struct UnitBox {
  double x, y, s;
  // s is set in the initialiser list because x and y need it. A box of 100 by 60 at the origin
  // gives s = 60, x = 20 and y = 0, so at(0.5, 0.5) is (50, 30).
  explicit UnitBox(const Rect& r) : s(std::min(r.w, r.h)) {
    x = r.x + (r.w - s) / 2;
    y = r.y + (r.h - s) / 2;
  }
  Point at(double u, double v) const { return {x + u * s, y + v * s}; }
  double len(double u) const { return u * s; }
  Rect rect(double u, double v, double w, double h) const { return {x + u * s, y + v * s, w * s, h * s}; }
  std::vector<Point> poly(std::initializer_list<std::pair<double, double>> pts) const {
    std::vector<Point> out;
    for (auto [u, v] : pts) out.push_back(at(u, v));
    return out;
  }
};

// Joins shapes by taking the smallest signed distance at each pixel, negative being inside, so a
// stroke follows the joint outline and draws no line where parts overlap. Needs at least one part,
// because front() of an empty vector is undefined.
Shape united(std::vector<Shape> parts) {
  Rect b = parts.front().bounds;
  for (const auto& p : parts) b = b.united(p.bounds);
  // The lambda owns the parts, since the returned Shape outlives this call. They are moved only
  // now, after the loop over their bounds.
  return {b, [parts = std::move(parts)](const SampleRow& row, double* out) {
            std::vector<double> part(static_cast<std::size_t>(row.count));
            std::fill(out, out + row.count, 1e9);
            for (const auto& s : parts) {
              s.distances(row, part.data());
              for (int i = 0; i < row.count; ++i) out[i] = std::min(out[i], part[i]);
            }
          }};
}

// Points of a star with `n` tips.
std::vector<Point> starPoints(Point c, double outer, double inner, int n, double turn = -kPi / 2) {
  std::vector<Point> pts;
  for (int i = 0; i < 2 * n; ++i) {
    // Even points lie on the outer radius and odd ones on the inner. The default turn of -90
    // degrees puts the first tip at the top, since y grows downwards; five tips give ten points 36
    // degrees apart.
    double r = i % 2 ? inner : outer, a = turn + i * kPi / n;
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return pts;
}

// Positive degrees turn clockwise on the canvas, where y grows downwards.
std::vector<Point> turned(std::vector<Point> pts, Point c, double degrees) {
  double a = degrees * kPi / 180, cs = std::cos(a), sn = std::sin(a);
  for (auto& p : pts) {
    double dx = p.x - c.x, dy = p.y - c.y;
    p = {c.x + cs * dx - sn * dy, c.y + sn * dx + cs * dy};
  }
  return pts;
}

// A band around a circle, cut off to the left of fromX. fromX is a canvas position and not a unit
// fraction, hence the u.at(...).x in the callers; -1e9 cuts nothing and leaves a full ring.
Shape arc(Point c, double radius, double width, double fromX) {
  Shape ring = Shape::circle(c, radius);
  return {ring.bounds.united({c.x - radius - width, c.y - radius - width, 2 * (radius + width), 2 * (radius + width)}),
          [ring = ring.distances, width, fromX](const SampleRow& row, double* out) {
            ring(row, out);
            // With width 4, a pixel 1 outside the circle gives 1 - 2 = -1 and is inside the band;
            // one 3 outside gives 1. max intersects that band with the half-plane right of fromX.
            for (int i = 0; i < row.count; ++i) out[i] = std::max(std::fabs(out[i]) - width / 2, fromX - row.xs[i]);
          }};
}

// The parts are laid out upright and turned about one shared centre, so they stay joined and the
// blade ends up pointing to the upper right. For the round pommel, turning its centre is enough.
Shape swordShape(const UnitBox& u) {
  Point c = u.at(0.5, 0.5);
  auto blade = turned(u.poly({{0.5, 0.0}, {0.6, 0.14}, {0.6, 0.64}, {0.4, 0.64}, {0.4, 0.14}}), c, 45);
  auto guard = turned(u.poly({{0.24, 0.63}, {0.76, 0.63}, {0.76, 0.74}, {0.24, 0.74}}), c, 45);
  auto grip = turned(u.poly({{0.44, 0.72}, {0.56, 0.72}, {0.56, 0.88}, {0.44, 0.88}}), c, 45);
  Point pommel = turned({u.at(0.5, 0.92)}, c, 45).front();
  return united({Shape::polygon(blade), Shape::polygon(guard), Shape::polygon(grip), Shape::circle(pommel, u.len(0.075))});
}

Shape shieldShape(const UnitBox& u) {
  std::vector<Point> pts{u.at(0.5, 0.05), u.at(0.88, 0.17)};
  // Right side curves down to the point; the left mirrors it.
  for (int i = 1; i <= 8; ++i) {
    // A quadratic Bézier curve with control point (0.86, 0.72): i = 4 gives (0.775, 0.64). i = 0
    // is left out because the corner (0.88, 0.17) is already in the list.
    double t = i / 8.0;
    double x = (1 - t) * (1 - t) * 0.88 + 2 * t * (1 - t) * 0.86 + t * t * 0.5;
    double y = (1 - t) * (1 - t) * 0.17 + 2 * t * (1 - t) * 0.72 + t * t * 0.95;
    pts.push_back(u.at(x, y));
  }
  // Runs backwards so that the outline continues from the tip up to the left corner without
  // crossing itself; starting at 7 avoids a second copy of the tip. The x values are 1 minus those
  // on the right.
  for (int i = 7; i >= 1; --i) {
    double t = i / 8.0;
    double x = (1 - t) * (1 - t) * 0.12 + 2 * t * (1 - t) * 0.14 + t * t * 0.5;
    double y = (1 - t) * (1 - t) * 0.17 + 2 * t * (1 - t) * 0.72 + t * t * 0.95;
    pts.push_back(u.at(x, y));
  }
  pts.push_back(u.at(0.12, 0.17));
  return Shape::polygon(pts);
}

Shape heartShape(const UnitBox& u) {
  return united({Shape::circle(u.at(0.31, 0.36), u.len(0.21)), Shape::circle(u.at(0.69, 0.36), u.len(0.21)),
                 Shape::polygon(u.poly({{0.12, 0.45}, {0.88, 0.45}, {0.5, 0.9}}))});
}

Shape potionShape(const UnitBox& u) {
  return united({Shape::circle(u.at(0.5, 0.64), u.len(0.3)), Shape::roundRect(u.rect(0.4, 0.14, 0.2, 0.3), u.len(0.03)),
                 Shape::roundRect(u.rect(0.34, 0.06, 0.32, 0.1), u.len(0.04))});
}

Shape bookShape(const UnitBox& u) {
  return united({Shape::polygon(u.poly({{0.08, 0.2}, {0.48, 0.26}, {0.48, 0.88}, {0.08, 0.8}})),
                 Shape::polygon(u.poly({{0.52, 0.26}, {0.92, 0.2}, {0.92, 0.8}, {0.52, 0.88}}))});
}

Shape mainShape(Pictogram p, const UnitBox& u) {
  switch (p) {
    case Pictogram::Sword: return swordShape(u);
    case Pictogram::Shield: return shieldShape(u);
    case Pictogram::Heart: return heartShape(u);
    // The centre sits below the middle because a five-pointed star reaches less far down than up:
    // the tips run from 0.07 to about 0.92.
    case Pictogram::Star: return Shape::polygon(starPoints(u.at(0.5, 0.54), u.len(0.47), u.len(0.2), 5));
    case Pictogram::Cross:
      return united({Shape::roundRect(u.rect(0.36, 0.1, 0.28, 0.8), u.len(0.05)),
                     Shape::roundRect(u.rect(0.1, 0.36, 0.8, 0.28), u.len(0.05))});
    case Pictogram::Bolt:
      return Shape::polygon(u.poly({{0.6, 0.02}, {0.18, 0.56}, {0.46, 0.56}, {0.36, 0.98}, {0.82, 0.4}, {0.54, 0.4}, {0.68, 0.02}}));
    case Pictogram::ArrowUp:
      return Shape::polygon(u.poly({{0.5, 0.04}, {0.9, 0.46}, {0.65, 0.46}, {0.65, 0.94}, {0.35, 0.94}, {0.35, 0.46}, {0.1, 0.46}}));
    case Pictogram::Burst: return Shape::polygon(starPoints(u.at(0.5, 0.5), u.len(0.49), u.len(0.3), 10));
    case Pictogram::Orb: return Shape::circle(u.at(0.5, 0.52), u.len(0.4));
    case Pictogram::Potion: return potionShape(u);
    case Pictogram::Close:
      return united({Shape::segment(u.at(0.2, 0.2), u.at(0.8, 0.8), u.len(0.17)),
                     Shape::segment(u.at(0.8, 0.2), u.at(0.2, 0.8), u.len(0.17))});
    case Pictogram::Speaker:
      // The waves are rings around the middle, cut at 0.6 and 0.62, which keeps them clear of the
      // cone ending at 0.52.
      return united({Shape::polygon(u.poly({{0.08, 0.36}, {0.28, 0.36}, {0.52, 0.14}, {0.52, 0.86}, {0.28, 0.64}, {0.08, 0.64}})),
                     arc(u.at(0.5, 0.5), u.len(0.2), u.len(0.08), u.at(0.6, 0).x),
                     arc(u.at(0.5, 0.5), u.len(0.36), u.len(0.08), u.at(0.62, 0).x)});
    case Pictogram::Reticle:
      return united({arc(u.at(0.5, 0.5), u.len(0.33), u.len(0.09), -1e9), Shape::circle(u.at(0.5, 0.5), u.len(0.07)),
                     Shape::segment(u.at(0.5, 0.02), u.at(0.5, 0.26), u.len(0.09)),
                     Shape::segment(u.at(0.5, 0.74), u.at(0.5, 0.98), u.len(0.09)),
                     Shape::segment(u.at(0.02, 0.5), u.at(0.26, 0.5), u.len(0.09)),
                     Shape::segment(u.at(0.74, 0.5), u.at(0.98, 0.5), u.len(0.09))});
    case Pictogram::Coin: return Shape::circle(u.at(0.5, 0.5), u.len(0.44));
    case Pictogram::Crown:
      return Shape::polygon(u.poly({{0.08, 0.82}, {0.08, 0.28}, {0.3, 0.52}, {0.5, 0.16}, {0.7, 0.52}, {0.92, 0.28}, {0.92, 0.82}}));
    case Pictogram::Swirl:
      return united({arc(u.at(0.5, 0.5), u.len(0.36), u.len(0.1), u.at(0.5, 0).x),
                     arc(u.at(0.44, 0.5), u.len(0.22), u.len(0.1), u.at(0.3, 0).x),
                     Shape::circle(u.at(0.5, 0.5), u.len(0.08))});
    case Pictogram::Play: return Shape::polygon(u.poly({{0.22, 0.1}, {0.88, 0.5}, {0.22, 0.9}}));
    case Pictogram::Book: return bookShape(u);
    case Pictogram::Vs: break;  // drawn as lettering
    case Pictogram::Cards:
      return united({Shape::polygon(turned(u.poly({{0.16, 0.2}, {0.56, 0.2}, {0.56, 0.84}, {0.16, 0.84}}), u.at(0.36, 0.52), -12)),
                     Shape::polygon(turned(u.poly({{0.44, 0.16}, {0.84, 0.16}, {0.84, 0.8}, {0.44, 0.8}}), u.at(0.64, 0.48), 10))});
  }
  // For Vs, which drawPictogram handles before it gets here, and for values outside the enum.
  return Shape::circle(u.at(0.5, 0.5), u.len(0.4));
}

// Details drawn in the edge colour on top of the filled symbol.
void drawDetails(Canvas& c, Pictogram p, const UnitBox& u, Colour fill, Colour edge) {
  switch (p) {
    // A second UnitBox with 0.6 of the side draws the same shield again, smaller and centred
    // sideways.
    case Pictogram::Shield: c.stroke(shieldShape(UnitBox({u.at(0.2, 0.17).x, u.at(0, 0.17).y, u.len(0.6), u.len(0.6)})), u.len(0.05), withAlpha(edge, 0.55)); break;
    case Pictogram::Orb:
      c.fill(Shape::circle(u.at(0.38, 0.38), u.len(0.1)), Paint::solid(withAlpha(0xffffffff, 0.8)));
      break;
    case Pictogram::Coin:
      c.stroke(Shape::circle(u.at(0.5, 0.5), u.len(0.34)), u.len(0.04), withAlpha(edge, 0.7));
      c.fill(Shape::roundRect(u.rect(0.4, 0.4, 0.2, 0.2), u.len(0.02)), Paint::solid(darker(fill, 0.45)));
      break;
    case Pictogram::Potion:
      c.fill(Shape::circle(u.at(0.42, 0.58), u.len(0.08)), Paint::solid(withAlpha(0xffffffff, 0.6)));
      // Covers the same rectangle as the top part of potionShape, so the two have to change
      // together.
      c.fill(Shape::roundRect(u.rect(0.34, 0.06, 0.32, 0.1), u.len(0.04)), Paint::solid(0xff9a6a3a));
      break;
    case Pictogram::Book: c.fill(Shape::segment(u.at(0.5, 0.26), u.at(0.5, 0.88), u.len(0.05)), Paint::solid(edge)); break;
    case Pictogram::Crown:
      for (double x : {0.08, 0.5, 0.92}) c.fill(Shape::circle(u.at(x, x == 0.5 ? 0.14 : 0.26), u.len(0.07)), Paint::solid(fill));
      c.fill(Shape::roundRect(u.rect(0.12, 0.66, 0.76, 0.08), u.len(0.02)), Paint::solid(withAlpha(edge, 0.5)));
      break;
    default: break;
  }
}

}  // namespace

std::optional<Pictogram> pictogramNamed(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, Pictogram>, 20> kNames{{
      {"sword", Pictogram::Sword},   {"shield", Pictogram::Shield}, {"heart", Pictogram::Heart},
      {"star", Pictogram::Star},     {"cross", Pictogram::Cross},   {"bolt", Pictogram::Bolt},
      {"arrowUp", Pictogram::ArrowUp}, {"burst", Pictogram::Burst}, {"orb", Pictogram::Orb},
      {"potion", Pictogram::Potion}, {"close", Pictogram::Close},   {"speaker", Pictogram::Speaker},
      {"reticle", Pictogram::Reticle}, {"coin", Pictogram::Coin},  {"crown", Pictogram::Crown},
      {"swirl", Pictogram::Swirl},   {"play", Pictogram::Play},     {"book", Pictogram::Book},
      {"cards", Pictogram::Cards},   {"vs", Pictogram::Vs},
  }};
  for (const auto& [n, p] : kNames)
    if (n == name) return p;
  return std::nullopt;
}

void drawPictogram(Canvas& canvas, Pictogram p, const Rect& box, Colour fill, Colour edge) {
  UnitBox u(box);
  // Lettering gets the whole box instead of the centred square, and fill as its colour.
  if (p == Pictogram::Vs) {
    canvas.text("VS", box, textFormat(TextStyle::Title, fill, platform::TextAlign::Centre, true));
    return;
  }
  Shape s = mainShape(p, u);
  // Five percent of the side, with a floor so that small symbols keep a visible outline: 60 pixels
  // give 3, and below 24 pixels it stays at 1.2.
  double edgeWidth = std::max(1.2, u.s * 0.05);
  canvas.shadow(s, std::max(1.0, u.s * 0.06), withAlpha(0xff000000, 0.35), 0, u.s * 0.03);
  canvas.fill(s, Paint::vertical(lighter(fill, 0.3), darker(fill, 0.12)));
  canvas.stroke(s, edgeWidth, edge);
  drawDetails(canvas, p, u, fill, edge);
}

Pictogram pictogramOf(SkillKind kind) {
  switch (kind) {
    case SkillKind::Spell: return Pictogram::Star;
    case SkillKind::Physical: return Pictogram::Sword;
    case SkillKind::Heal: return Pictogram::Cross;
    case SkillKind::Stun: return Pictogram::Bolt;
    case SkillKind::Shield: return Pictogram::Shield;
    case SkillKind::Buff: return Pictogram::ArrowUp;
    case SkillKind::Area: return Pictogram::Burst;
  }
  return Pictogram::Star;
}

// Falls back to the spell entry for a value outside the enum, as pictogramOf does, so colour and
// symbol still match.
Colour accentOf(SkillKind kind) {
  switch (kind) {
    case SkillKind::Spell: return palette::spell;
    case SkillKind::Physical: return palette::physical;
    case SkillKind::Heal: return palette::heal;
    case SkillKind::Stun: return palette::stun;
    case SkillKind::Shield: return palette::shield;
    case SkillKind::Buff: return palette::buff;
    case SkillKind::Area: return palette::area;
  }
  return palette::spell;
}

}  // namespace art
