#pragma once
// Procedural drawing into a platform::Surface: anti-aliased shapes described
// by their signed distance (negative inside), filled with flat colours or
// gradients, stroked, shadowed or made to glow; text through the installed
// text rasterizer; surfaces blitted straight or rotated. Coordinates are the
// clip's own: the canvas maps them onto the surface's pixels.
#include <cmath>
#include <functional>
#include <numbers>
#include <string_view>
#include <vector>

#include "art/style.h"
#include "platform/display/blend.h"
#include "platform/display/geometry.h"
#include "platform/display/surface.h"
#include "platform/display/text_field.h"

namespace art {

using platform::Point;
using platform::Rect;

// The length of (x, y); faster than std::hypot, whose overflow guards the
// drawing never needs.
inline double length(double x, double y) { return std::sqrt(x * x + y * y); }
// The drawing's one value of pi, for angles in turns and degrees.
inline constexpr double kPi = std::numbers::pi;

// One row of sample points: all at height y, at the count x positions xs.
struct SampleRow {
  double y;
  const double* xs;
  int count;
};

struct Shape {
  // Writes the signed distance in pixels of every point of a row to out[0 .. count).
  // Asked once a row, so the loop over the points inlines the shape's formula.
  using RowDistances = std::function<void(const SampleRow& row, double* out)>;

  Rect bounds;                                   // where the shape can cover pixels
  RowDistances distances;

  // A shape from the signed distance at one point; `at` runs inline in the
  // loop over a row.
  template <class DistanceAt>
  static Shape fromDistance(const Rect& bounds, DistanceAt at) {
    return {bounds, [at](const SampleRow& row, double* out) {
              for (int i = 0; i < row.count; ++i) out[i] = at(Point{row.xs[i], row.y});
            }};
  }
  static Shape roundRect(const Rect& r, double radius);
  static Shape circle(Point centre, double radius);
  static Shape polygon(std::vector<Point> points);
  static Shape segment(Point a, Point b, double width);  // round-capped line
  // The same outline grown (d > 0) or shrunk (d < 0) by d pixels.
  Shape grown(double d) const;
  Shape moved(double dx, double dy) const;
};

struct Paint {
  enum class Kind { Solid, Vertical, Radial };
  Kind kind = Kind::Solid;
  Colour a = 0, b = 0;  // solid: a; vertical: a at the top, b at the bottom; radial: a at the centre, b at the rim
  static Paint solid(Colour c) { return {Kind::Solid, c, c}; }
  static Paint vertical(Colour top, Colour bottom) { return {Kind::Vertical, top, bottom}; }
  static Paint radial(Colour centre, Colour rim) { return {Kind::Radial, centre, rim}; }
};

class Canvas {
 public:
  // Pixel (0, 0) of `surface` shows the point `origin` of the clip's coordinates.
  explicit Canvas(platform::Surface& surface, Point origin = {});
  platform::Surface& surface() { return surface_; }

  void fill(const Shape& s, const Paint& p);
  // A border of `width` pixels lying just inside the outline.
  void stroke(const Shape& s, double width, Colour c);
  // A soft halo of `width` pixels outside the outline, fading outwards.
  void glow(const Shape& s, double width, Colour c);
  // A soft drop shadow of the shape, blurred over `blur` pixels, offset by (dx, dy).
  void shadow(const Shape& s, double blur, Colour c, double dx = 0, double dy = 0);

  // Blends over every pixel of `area` the colour that `at` gives for it: one
  // pass for patterns that cover large areas (rays, lattices).
  // `at` is called directly for each pixel (a lambda, inlined here).
  template <class ColourAt>
  void pattern(const Rect& area, ColourAt at) {
    const PixelSpan span = pixelSpan(area);
    for (int py = span.y0; py < span.y1; ++py)
      for (int px = span.x0; px < span.x1; ++px) {
        Point p{px + 0.5 + origin_.x, py + 0.5 + origin_.y};
        if (area.contains(p)) blend(px, py, at(p), 1.0);
      }
  }

  // Text laid into `box` by the installed text rasterizer (nothing without one).
  void text(std::string_view text, const Rect& box, const platform::TextFormat& format);
  // Blends a surface with its top-left at `at`.
  void blit(const platform::Surface& s, Point at, double alpha = 1);
  // Blends a surface with its centre at `centre`.
  void blitCentred(const platform::Surface& s, Point centre, double alpha = 1);
  // Blends a surface turned by `degrees` about its centre, which lands on `centre`.
  void blitRotated(const platform::Surface& s, Point centre, double degrees, double alpha = 1);
  // The surface turned by `degrees` about its centre, on a square that holds
  // it at any turn (what blitRotated blends).
  static platform::Surface turned(const platform::Surface& s, double degrees);

 private:
  // The surface's pixels that a shape within `bounds` may touch.
  struct PixelSpan {
    int x0, y0, x1, y1;
  };
  PixelSpan pixelSpan(const Rect& bounds) const;
  // Blends colour(point) over each pixel of `bounds` by coverage(distance to s).
  template <class CoverageOf, class ColourAt>
  void shade(const Rect& bounds, const Shape& s, CoverageOf coverage, ColourAt colour);
  void blend(int px, int py, Colour c, double coverage) {
    if (coverage <= 0 || !surface_.inside(px, py)) return;
    platform::blendPixel(surface_.at(px, py), c, coverage);
  }

  platform::Surface& surface_;
  Point origin_;
};

}  // namespace art
