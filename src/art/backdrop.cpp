#include "art/backdrop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <future>
#include <system_error>

#include "art/painters.h"
#include "art/pictogram.h"
#include "art/ray_fan.h"

namespace art {

namespace {

// A small deterministic random source for scattered decoration.
struct Scatter {
  std::uint32_t state;
  double next() {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / 16777216.0;
  }
};

platform::TextFormat sized(TextStyle style, double px, Colour colour, bool outline) {
  auto f = textFormat(style, colour, platform::TextAlign::Centre, outline);
  f.size = px;
  return f;
}

void drawStars(Canvas& c, const Rect& area, int count, double maxY) {
  Scatter rnd{20240611u};
  for (int i = 0; i < count; ++i) {
    double x = area.x + rnd.next() * area.w, y = area.y + rnd.next() * (maxY - area.y);
    double r = 0.6 + rnd.next() * 1.5, a = 0.25 + rnd.next() * 0.6;
    c.fill(Shape::circle({x, y}, r), Paint::solid(withAlpha(i % 7 == 0 ? palette::goldPale : palette::white, a)));
  }
}

// Soft rays fanning out from `centre`, fading with distance.
void drawRays(Canvas& c, const Rect& area, Point centre, double reach, int count, Colour colour) {
  const Colour none = withAlpha(colour, 0);
  RayFan fan(count);
  c.pattern(area, [&](Point p) {
    double dx = p.x - centre.x, dy = p.y - centre.y, r = length(dx, dy);
    if (r >= reach) return none;  // past the rays' reach: their strength is 0
    double strength = fan.brightness(dx, dy) * std::max(0.0, 1 - r / reach);
    return withAlpha(colour, 0.1 * strength);
  });
}

// The game's name: gold letters with a dark outline and a drop shadow.
void drawLogo(Canvas& c, const std::string& text, const Rect& box, double px) {
  const auto& raster = platform::textRasterizer();
  if (!raster || text.empty()) return;
  int w = static_cast<int>(std::ceil(box.w)), h = static_cast<int>(std::ceil(box.h));
  auto shape = raster(text, sized(TextStyle::Title, px, palette::white, true), w, h);
  if (!shape) return;
  platform::Surface gold = *shape, shade = *shape;
  for (int y = 0; y < h; ++y) {
    Colour band = mix(palette::goldPale, palette::gold, std::clamp((y - box.h * 0.25) / (box.h * 0.5), 0.0, 1.0));
    for (int x = 0; x < w; ++x) {
      std::uint32_t p = shape->at(x, y);
      unsigned a = platform::alphaOf(p);
      bool letter = platform::redOf(p) > 128;  // the outline is dark, the letters light
      gold.at(x, y) = letter ? (band & 0x00ffffffu) | (a << 24) : p;
      shade.at(x, y) = withAlpha(0xff000000, a / 255.0 * 0.6);
    }
  }
  c.blit(shade, {box.x + 4, box.y + 6});
  c.blit(gold, {box.x, box.y});
}

// Three cards fanned out like a hand, turning about a point below them. The
// cards are drawn and turned on threads of their own while the backdrop
// behind them is drawn (their texts one at a time: the text rasterizer lets
// one thread in at once), then laid down in order.
class FannedCards {
 public:
  FannedCards(int firstHero, double direction) : direction_(direction) {
    for (int i = 0; i < 3; ++i) {
      HeroInfo hero = heroInfo(firstHero + i * 17);
      cards_[static_cast<std::size_t>(i)] = soon([hero, degrees = degreesOf(i)] { return turnedCard(hero, degrees); });
    }
  }
  void lay(Canvas& c, Point pivot) {
    constexpr double kReach = 230;
    for (int i = 0; i < 3; ++i) {
      double a = degreesOf(i) * kPi / 180;
      Point centre{pivot.x + kReach * std::sin(a), pivot.y - kReach * std::cos(a)};
      c.blitCentred(cards_[static_cast<std::size_t>(i)].get(), centre, 0.95);
    }
  }

 private:
  double degreesOf(int i) const { return direction_ * (24 - i * 12); }
  // `draw` on a thread of its own, or, where the system has no thread to
  // give, on this one when its card is laid down.
  template <class Draw>
  static std::future<platform::Surface> soon(Draw draw) {
    try {
      return std::async(std::launch::async, draw);
    } catch (const std::system_error&) {
      return std::async(std::launch::deferred, draw);
    }
  }
  static platform::Surface turnedCard(const HeroInfo& hero, double degrees) {
    platform::Surface card(170, 130);
    Canvas cc(card);
    drawHeroCard(cc, hero, {5, 5, 160, 120});
    return Canvas::turned(card, degrees);
  }

  double direction_;
  std::array<std::future<platform::Surface>, 3> cards_;
};

void drawTitle(Canvas& c, const Rect& area, const std::string& title, const std::string& subtitle) {
  FannedCards left(7, -1), right(12, 1);
  c.fill(Shape::roundRect(area, 0), Paint::vertical(palette::night3, palette::night0));
  drawStars(c, area, 170, area.y + area.h * 0.7);
  Point sun{area.x + area.w / 2, area.y + 170};
  drawRays(c, area, sun, 620, 24, palette::goldLight);
  c.fill(Shape::circle(sun, 300), Paint::radial(withAlpha(palette::gold, 0.22), withAlpha(palette::gold, 0)));
  left.lay(c, {area.x + 170, area.y + 650});
  right.lay(c, {area.x + area.w - 170, area.y + 650});
  // The table edge the buttons stand on.
  c.fill(Shape::roundRect({area.x, area.y + area.h - 110, area.w, 110}, 0),
         Paint::vertical(withAlpha(palette::night0, 0), withAlpha(palette::night0, 0.85)));
  drawLogo(c, title, {area.x, area.y + 90, area.w, 130}, 92);
  c.text(subtitle, {area.x, area.y + 226, area.w, 40}, sized(TextStyle::Heading, 24, palette::goldPale, true));
}

void drawCaption(Canvas& c, const Rect& tab, Colour accent, const std::string& caption) {
  if (caption.empty()) return;
  c.fill(Shape::roundRect(tab, 10), Paint::vertical(darker(accent, 0.2), darker(accent, 0.55)));
  c.stroke(Shape::roundRect(tab, 10), 1.5, withAlpha(palette::goldLight, 0.8));
  c.text(caption, {tab.x, tab.y + 2, tab.w, 24}, sized(TextStyle::Small, 15, palette::white, true));
}

void drawZone(Canvas& c, const Rect& zone, Colour accent) {
  Shape s = Shape::roundRect(zone, 18);
  c.fill(s, Paint::vertical(withAlpha(accent, 0.14), withAlpha(accent, 0.05)));
  c.stroke(s, 2, withAlpha(accent, 0.55));
}

void drawRowCaptions(Canvas& c, const Rect& area, const std::string& top, const std::string& bottom) {
  RowCaptions captions = battleRowCaptions(area);
  drawCaption(c, captions.top, palette::physical, top);
  drawCaption(c, captions.bottom, palette::spell, bottom);
}

// The zones of the two rows: the cards stand at y 80 and 400, 120 high.
Rect topZone(const Rect& area) { return {area.x + 14, area.y + 64, area.w - 28, 152}; }
Rect bottomZone(const Rect& area) { return {area.x + 14, area.y + 384, area.w - 28, 152}; }

void drawBattle(Canvas& c, const Rect& area, const std::string& top, const std::string& bottom) {
  c.fill(Shape::roundRect(area, 0), Paint::vertical(palette::night2, palette::night1));
  Point centre{area.x + area.w / 2, area.y + 300};
  c.fill(Shape::circle(centre, 560), Paint::radial(withAlpha(palette::night4, 0.35), withAlpha(palette::night4, 0)));
  // A faint lattice on the table: lines along both diagonals, 64 px apart.
  c.pattern(area, [](Point p) {
    auto nearLine = [](double v) {
      double u = v - 64 * std::floor(v / 64);
      return std::clamp(1 - std::min(u, 64 - u) / std::sqrt(2.0), 0.0, 1.0);
    };
    return withAlpha(palette::white, 0.025 * std::max(nearLine(p.x + p.y), nearLine(p.x - p.y)));
  });
  drawZone(c, topZone(area), palette::physical);
  drawZone(c, bottomZone(area), palette::spell);
  drawRowCaptions(c, area, top, bottom);
  for (double side : {-1.0, 1.0}) {
    Point a{centre.x + side * 56, centre.y}, b{centre.x + side * 470, centre.y};
    c.fill(Shape::segment(a, b, 2), Paint::solid(withAlpha(palette::gold, 0.35)));
  }
  c.shadow(Shape::circle(centre, 38), 8, palette::shadow, 0, 3);
  c.fill(Shape::circle(centre, 38), Paint::radial(palette::night4, palette::night0));
  c.stroke(Shape::circle(centre, 38), 3, palette::gold);
  drawPictogram(c, Pictogram::Vs, {centre.x - 40, centre.y - 30, 80, 64}, palette::goldLight, palette::outline);
}

}  // namespace

RowCaptions battleRowCaptions(const Rect& area) {
  // Outside the zones, ten pixels off their edges: a card growing in
  // overshoots its place by a third, which still leaves the captions clear.
  constexpr double kWidth = 104, kHeight = 26, kGap = 10;
  Rect top = topZone(area), bottom = bottomZone(area);
  return {{top.x + 18, top.y - kGap - kHeight, kWidth, kHeight}, {bottom.x + 18, bottom.bottom() + kGap, kWidth, kHeight}};
}

bool backdropKnown(std::string_view kind) { return kind == "title" || kind == "battle" || kind == "rowCaptions"; }

void drawBackdrop(Canvas& c, std::string_view kind, const Rect& area, const std::string& top, const std::string& bottom) {
  if (kind == "title") drawTitle(c, area, top, bottom);
  if (kind == "battle") drawBattle(c, area, top, bottom);
  if (kind == "rowCaptions") drawRowCaptions(c, area, top, bottom);
}

}  // namespace art
