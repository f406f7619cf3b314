/*
 * Draws a hero's emblem from its id and name alone, keeping no state between calls. emblemStyle
 * turns the id into a shape, a pattern and a base colour, and drawEmblem paints from back to
 * front: rays or dots, shadow, gradient body, rim, dark outline, inner ring and last the
 * character. The helpers place points around a centre with y growing downwards, so an angle of
 * -kPi / 2 points up.
 */
#include "art/emblem.h"

#include <cmath>
#include <vector>

namespace art {

namespace {

std::vector<Point> regular(Point c, double r, int n, double turn) {
  std::vector<Point> pts;
  for (int i = 0; i < n; ++i) {
    // `turn` is the angle of the first corner. The octagon passes kPi / 8, half of its 45 degree
    // step, which gives it a flat top instead of a corner.
    double a = turn + 2 * kPi * i / n;
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return pts;
}

std::vector<Point> star(Point c, double outer, double inner, int n) {
  std::vector<Point> pts;
  for (int i = 0; i < 2 * n; ++i) {
    // Even points are tips and odd ones notches, so the step is half the angle between two tips.
    double r = i % 2 ? inner : outer, a = -kPi / 2 + i * kPi / n;
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return pts;
}

std::vector<Point> shieldOutline(Point c, double r) {
  std::vector<Point> pts{{c.x - r * 0.86, c.y - r * 0.8}, {c.x, c.y - r * 0.98}, {c.x + r * 0.86, c.y - r * 0.8}};
  // Quadratic curve from the right shoulder (0.86, -0.8) through the control point (0.86, 0.45) to
  // the tip (0, 1). At t = 0.5 it passes (0.645, 0.275). It starts at 1 because the shoulder is
  // already in the list.
  for (int i = 1; i <= 10; ++i) {
    double t = i / 10.0, u = 1 - t;
    pts.push_back({c.x + r * (u * u * 0.86 + 2 * t * u * 0.86), c.y + r * (u * u * -0.8 + 2 * t * u * 0.45 + t * t * 1.0)});
  }
  // The mirrored curve runs back up, leaving out the tip and the left shoulder, which are already
  // there.
  for (int i = 9; i >= 1; --i) {
    double t = i / 10.0, u = 1 - t;
    pts.push_back({c.x - r * (u * u * 0.86 + 2 * t * u * 0.86), c.y + r * (u * u * -0.8 + 2 * t * u * 0.45 + t * t * 1.0)});
  }
  return pts;
}

Shape outlineOf(int shape, Point c, double r) {
  switch (shape) {
    case 1: return Shape::polygon(regular(c, r, 6, -kPi / 2));
    case 2: return Shape::polygon(regular(c, r * 1.02, 4, -kPi / 2)).grown(-r * 0.06).grown(r * 0.06);
    case 3: return Shape::polygon(shieldOutline(c, r));
    case 4: return Shape::polygon(regular(c, r, 8, kPi / 8));
    case 5: return Shape::roundRect({c.x - r * 0.86, c.y - r * 0.86, r * 1.72, r * 1.72}, r * 0.3);
    case 6: return Shape::polygon(star(c, r, r * 0.8, 8));
    case 7: return Shape::polygon(regular(c, r, 5, -kPi / 2));
    default: return Shape::circle(c, r * 0.92);
  }
}

void drawPatternBehind(Canvas& canvas, int pattern, Point c, double r, Colour colour) {
  // Patterns 0 and 1 draw nothing here; the ring of pattern 1 goes over the body in drawEmblem.
  if (pattern == 2) {
    for (int i = 0; i < 12; ++i) {
      double a = 2 * kPi * i / 12, b = a + 0.12;
      canvas.fill(Shape::polygon({c, {c.x + r * 1.18 * std::cos(a), c.y + r * 1.18 * std::sin(a)},
                                  {c.x + r * 1.18 * std::cos(b), c.y + r * 1.18 * std::sin(b)}}),
                  Paint::solid(withAlpha(colour, 0.55)));
    }
  }
  if (pattern == 3) {
    for (int i = 0; i < 8; ++i) {
      double a = 2 * kPi * i / 8 + kPi / 8;
      canvas.fill(Shape::circle({c.x + r * 1.08 * std::cos(a), c.y + r * 1.08 * std::sin(a)}, r * 0.09),
                  Paint::solid(lighter(colour, 0.3)));
    }
  }
}

}  // namespace

EmblemStyle emblemStyle(int heroId) {
  int i = heroId - 1;
  EmblemStyle s;
  // Adding 8 before the second remainder keeps ids below 1 in range: id 0 gives i = -1 and shape
  // 7. Id 12 gives shape 3, pattern 1.
  s.shape = ((i % 8) + 8) % 8;
  s.pattern = ((i / 8) % 4 + 4) % 4;
  s.base = heroColour(heroId);
  return s;
}

Colour heroColour(int heroId) {
  // Steps of about the golden angle keep neighbouring ids apart in hue: id 3 gives 412.524, which
  // wraps to 52.524.
  double hue = std::fmod(heroId * 137.508, 360.0);
  double saturation = 0.5 + 0.12 * (heroId % 3);
  double value = 0.72 + 0.1 * ((heroId / 3) % 2);
  return fromHsv(hue, saturation, value);
}

void drawEmblem(Canvas& canvas, const HeroInfo& hero, Point centre, double size) {
  EmblemStyle style = emblemStyle(hero.id);
  // Rays reach 1.18 r, so the smaller radius keeps them within the size: 0.84 * 1.18 is about 0.99
  // of the half size.
  double r = size / 2 * (style.pattern >= 2 ? 0.84 : 0.96);
  Colour rim = mix(style.base, palette::goldLight, 0.55);
  drawPatternBehind(canvas, style.pattern, centre, r, rim);
  Shape outline = outlineOf(style.shape, centre, r);
  canvas.shadow(outline, size * 0.06, withAlpha(0xff000000, 0.45), 0, size * 0.03);
  canvas.fill(outline, Paint::radial(lighter(style.base, 0.3), darker(style.base, 0.45)));
  canvas.stroke(outline, std::max(1.5, size * 0.045), rim);
  canvas.stroke(outline.grown(0.8), 1.2, withAlpha(palette::outline, 0.8));
  if (style.pattern == 1) canvas.stroke(outline.grown(-size * 0.1), std::max(1.0, size * 0.025), withAlpha(rim, 0.7));
  std::string ch = firstCharacter(hero.name);
  double px = std::round(size * 0.5);
  Rect box{centre.x - size / 2, centre.y - px * 0.62, size, px * 1.4};
  auto format = textFormat(TextStyle::Heading, palette::white, platform::TextAlign::Centre, true);
  format.size = px;
  canvas.text(ch, box, format);
}

std::string firstCharacter(std::string_view s) {
  if (s.empty()) return {};
  unsigned char lead = static_cast<unsigned char>(s[0]);
  // The lead byte tells the length of the sequence; a byte that cannot lead one counts as 1, and
  // std::min below covers a text cut short.
  std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 1;
  return std::string(s.substr(0, std::min(n, s.size())));
}

}  // namespace art
