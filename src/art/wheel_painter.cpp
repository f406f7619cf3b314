// The spinner's wheel: fifty segments round a hub, frame N showing segment
// N under the pointer at the top. Winning segments are gold with a coin,
// the two big-win segments red with a crown, the rest alternate night blues.
#include <cmath>
#include <numbers>
#include <vector>

#include "art/painters.h"
#include "art/pictogram.h"

namespace art {

namespace {

// Each segment spans 360 / 50 = 7.2 degrees. The numbers listed in stopAt belong to this count, so
// the two must change together.
constexpr int kSegments = 50;

enum class Stop { Loss, Win, BigWin };

// Segment colours, segment pictures and the hub's mark all ask this function, so they cannot
// disagree about an outcome.
Stop stopAt(int segment) {
  switch (segment) {
    case 2: case 3: case 24: case 25: case 26: case 27: return Stop::Win;
    case 5: case 30: return Stop::BigWin;
    default: return Stop::Loss;
  }
}

// Angles run clockwise from the top. Screen y grows downwards, so the cosine is subtracted: 0
// degrees is straight above the centre, 90 is to its right.
Point onCircle(Point centre, double radius, double degreesFromTop) {
  double a = degreesFromTop * std::numbers::pi / 180;
  return {centre.x + radius * std::sin(a), centre.y - radius * std::cos(a)};
}

Colour segmentColour(int segment) {
  switch (stopAt(segment)) {
    case Stop::Win: return palette::gold;
    case Stop::BigWin: return palette::danger;
    case Stop::Loss: break;
  }
  return segment % 2 ? palette::night3 : palette::night1;
}

void drawSegment(Canvas& c, Point centre, double radius, int segment, int shown) {
  const double step = 360.0 / kSegments;
  // The shown segment gets angle 0, under the pointer. With segment 1 shown, segment 50 stands at
  // 352.8 degrees, just left of the top.
  const double middle = (segment - shown) * step;
  std::vector<Point> wedge{centre};
  // Seven points 1.2 degrees apart stand in for the arc; with the centre they close the wedge.
  for (int i = 0; i <= 6; ++i) wedge.push_back(onCircle(centre, radius, middle - step / 2 + step * i / 6));
  c.fill(Shape::polygon(wedge), Paint::solid(segmentColour(segment)));
  c.stroke(Shape::polygon(wedge), 1, withAlpha(palette::night0, 0.8));
  Stop stop = stopAt(segment);
  if (stop == Stop::Loss) return;
  Point at = onCircle(centre, radius * 0.82, middle);
  double size = radius * 0.11;
  drawPictogram(c, stop == Stop::Win ? Pictogram::Coin : Pictogram::Crown, {at.x - size / 2, at.y - size / 2, size, size},
                stop == Stop::Win ? palette::goldPale : palette::goldLight, palette::outline);
}

}  // namespace

// `frame` should lie in 1..50: for 52 the angles would wrap and put segment 2 on top, while
// stopAt(52) answers a loss for the hub.
void paintSpinnerWheel(Canvas& c, const ClipDef& def, int frame) {
  const Rect& r = def.rect;
  // The centre sits 3% low to leave room for the pointer. In a 400 by 400 rect it is at y = 212,
  // the radius is 176 and the gold rim starts 26 below the top.
  Point centre{r.x + r.w / 2, r.y + r.h / 2 + r.h * 0.03};
  double radius = std::min(r.w, r.h) * 0.44;
  c.shadow(Shape::circle(centre, radius + 8), 14, palette::shadow, 0, 6);
  // Painted before the segments, which cover all but its outer 10 pixels; that ring is the rim.
  // The hub later covers the wedges' meeting point in the same way.
  c.fill(Shape::circle(centre, radius + 10), Paint::radial(palette::goldLight, palette::goldDark));
  for (int s = 1; s <= kSegments; ++s) drawSegment(c, centre, radius, s, frame);
  c.stroke(Shape::circle(centre, radius), 3, palette::gold);
  double hub = radius * 0.28;
  c.fill(Shape::circle(centre, hub), Paint::radial(palette::night4, palette::night1));
  c.stroke(Shape::circle(centre, hub), 4, palette::gold);
  Stop stop = stopAt(frame);
  Pictogram mark = stop == Stop::Loss ? Pictogram::Close : stop == Stop::Win ? Pictogram::Coin : Pictogram::Crown;
  double size = hub * 1.1;
  drawPictogram(c, mark, {centre.x - size / 2, centre.y - size / 2, size, size},
                stop == Stop::Loss ? palette::parchmentDark : palette::goldLight, palette::outline);
  // The pointer over the top segment.
  Point tip = onCircle(centre, radius * 0.86, 0);
  double w = radius * 0.09;
  // The triangle points down: its tip reaches into the top segment, its base lies 4 below the
  // rect's top edge. Being drawn last keeps it above rim and segments.
  Shape pointer = Shape::polygon({{tip.x, tip.y}, {tip.x - w, r.y + 4}, {tip.x + w, r.y + 4}});
  c.fill(pointer, Paint::vertical(palette::white, palette::goldLight));
  c.stroke(pointer, 3, palette::goldDark);
}

}  // namespace art
