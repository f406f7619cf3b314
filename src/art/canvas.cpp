/*
 * Turns signed distances into anti-aliased pixels. A shape is a closure that writes one row of
 * distances. fill, stroke, glow and shadow differ only in the coverage formula and colour source
 * they hand to shade, which clips the bounds to the surface, asks the shape row by row and blends.
 * Text and ready-made surfaces go through blit instead. Both paths subtract origin_ to get from
 * clip coordinates to pixels.
 */
#include "art/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/display/software_renderer.h"

namespace art {

namespace {

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// An S-curve from 0 at e0 to 1 at e1, which must differ because their difference is the divisor.
// From 0 to 10, x = 2.5 gives t = 0.25 and a result of 0.156.
double smoothstep(double e0, double e1, double x) {
  double t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// The squared distance from p to the segment a–b.
double segmentDistance2(Point p, Point a, Point b) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double len2 = dx * dx + dy * dy;
  // Clamping t to the ends is what gives segments their round caps. When a equals b, t stays 0 and
  // the distance is to that point.
  double t = len2 > 0 ? clamp01(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2) : 0;
  double ex = p.x - (a.x + t * dx), ey = p.y - (a.y + t * dy);
  return ex * ex + ey * ey;
}

Rect boundsOf(const std::vector<Point>& pts) {
  if (pts.empty()) return {};
  double l = pts[0].x, t = pts[0].y, r = l, b = t;
  for (const auto& p : pts) {
    l = std::min(l, p.x), t = std::min(t, p.y);
    r = std::max(r, p.x), b = std::max(b, p.y);
  }
  return {l, t, r - l, b - t};
}

Rect grownRect(const Rect& r, double d) { return {r.x - d, r.y - d, r.w + 2 * d, r.h + 2 * d}; }

Colour paintAt(const Paint& p, const Rect& area, Point at) {
  switch (p.kind) {
    case Paint::Kind::Solid: return p.a;
    // Samples just outside the area clamp to the end colours. With y = 10 and h = 20, a point at
    // 15 is a quarter of the way from a to b.
    case Paint::Kind::Vertical: return mix(p.a, p.b, area.h > 0 ? clamp01((at.y - area.y) / area.h) : 0);
    case Paint::Kind::Radial: {
      Point c = area.centre();
      // Half the longer side: in a 100 × 60 area the radius is 50, so the middle of the top edge
      // is 0.6 of the way to b and the corners are fully b.
      double radius = std::max(area.w, area.h) / 2;
      double d = length(at.x - c.x, at.y - c.y);
      return mix(p.a, p.b, radius > 0 ? clamp01(d / radius) : 0);
    }
  }
  return p.a;
}

// A paint's colour point by point; a vertical gradient's colour is worked
// out once a row.
class PaintSampler {
 public:
  PaintSampler(const Paint& paint, const Rect& area) : paint_(paint), area_(area) {}
  Colour operator()(Point at) {
    if (paint_.kind != Paint::Kind::Vertical) return paintAt(paint_, area_, at);
    if (at.y != rowY_) {
      rowY_ = at.y;
      rowColour_ = paintAt(paint_, area_, at);
    }
    return rowColour_;
  }

 private:
  Paint paint_;
  Rect area_;
  // NaN differs from every number, so the first call always works out a colour.
  double rowY_ = std::nan("");
  Colour rowColour_ = 0;
};

}  // namespace

Shape Shape::roundRect(const Rect& r, double radius) {
  // At half the shorter side the ends become semicircles; a larger radius would make hx or hy
  // negative.
  radius = std::clamp(radius, 0.0, std::min(r.w, r.h) / 2);
  Point c = r.centre();
  double hx = r.w / 2 - radius, hy = r.h / 2 - radius;
  return fromDistance(r, [c, hx, hy, radius](Point p) {
    // qx and qy measure from the inner box that the corner circles are centred on. For 100 × 40
    // with radius 10, the point (43, 14) from the centre has q = (3, 4), so 5 - 10 = -5; the
    // centre itself gives -10 - 10 = -20.
    double qx = std::fabs(p.x - c.x) - hx, qy = std::fabs(p.y - c.y) - hy;
    double outside = length(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - radius;
  });
}

Shape Shape::circle(Point c, double radius) {
  return fromDistance({c.x - radius, c.y - radius, 2 * radius, 2 * radius},
                      [c, radius](Point p) { return length(p.x - c.x, p.y - c.y) - radius; });
}

// The nearest edge is found by squared distances and one square root: the
// root keeps their order, so the result is the least of the edges' distances.
Shape Shape::polygon(std::vector<Point> pts) {
  // Must come before the lambda's capture, which moves pts away.
  Rect b = boundsOf(pts);
  return fromDistance(b, [pts = std::move(pts)](Point p) {
    double nearest2 = 1e18;  // (1e9)²: the distance when no edge is nearer
    bool inside = false;
    // j starts at the last point, which closes the outline. Without points the loop never runs,
    // and everything counts as far outside.
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const Point& a = pts[i];
      const Point& c = pts[j];
      nearest2 = std::min(nearest2, segmentDistance2(p, a, c));
      // Even-odd test: each edge crossed to the right of p flips inside. Comparing with > on both
      // ends counts a shared corner once and skips horizontal edges, so the division never meets a
      // zero height.
      if ((a.y > p.y) != (c.y > p.y) && p.x < (c.x - a.x) * (p.y - a.y) / (c.y - a.y) + a.x) inside = !inside;
    }
    double d = std::sqrt(nearest2);
    return inside ? -d : d;
  });
}

Shape Shape::segment(Point a, Point b, double width) {
  double h = width / 2;
  Rect r = boundsOf({a, b});
  return fromDistance(grownRect(r, h), [a, b, h](Point p) { return std::sqrt(segmentDistance2(p, a, b)) - h; });
}

Shape Shape::grown(double d) const {
  // Shrinking keeps the old bounds, so a gradient filled into the result still spans the original
  // area.
  return {grownRect(bounds, std::max(d, 0.0)), [inner = distances, d](const SampleRow& row, double* out) {
            inner(row, out);
            for (int i = 0; i < row.count; ++i) out[i] -= d;
          }};
}

Shape Shape::moved(double dx, double dy) const {
  return {{bounds.x + dx, bounds.y + dy, bounds.w, bounds.h},
          [inner = distances, dx, dy](const SampleRow& row, double* out) {
            // The sample points shift back instead of the shape moving. They are copied first
            // because shade reuses the same xs for its next row.
            std::vector<double> xs(row.xs, row.xs + row.count);
            for (double& x : xs) x -= dx;
            inner({row.y - dy, xs.data(), row.count}, out);
          }};
}

Canvas::Canvas(platform::Surface& surface, Point origin) : surface_(surface), origin_(origin) {}

Canvas::PixelSpan Canvas::pixelSpan(const Rect& bounds) const {
  // Coverage reaches half a pixel past the outline, hence the margin. Bounds from 10 to 20 give
  // pixels 8 up to, but not including, 22. A shape off the surface yields an end at or before its
  // start.
  Rect r = grownRect(bounds, 1.5);
  return {std::max(0, static_cast<int>(std::floor(r.x - origin_.x))),
          std::max(0, static_cast<int>(std::floor(r.y - origin_.y))),
          std::min(surface_.width, static_cast<int>(std::ceil(r.right() - origin_.x))),
          std::min(surface_.height, static_cast<int>(std::ceil(r.bottom() - origin_.y)))};
}

template <class CoverageOf, class ColourAt>
void Canvas::shade(const Rect& bounds, const Shape& s, CoverageOf coverage, ColourAt colour) {
  const PixelSpan span = pixelSpan(bounds);
  const int count = span.x1 - span.x0;
  // Must precede the vectors: a negative count would turn into a huge size.
  if (count <= 0 || span.y1 <= span.y0) return;
  std::vector<double> xs(static_cast<std::size_t>(count)), distance(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) xs[i] = (span.x0 + i) + 0.5 + origin_.x;
  for (int py = span.y0; py < span.y1; ++py) {
    const double y = py + 0.5 + origin_.y;
    s.distances({y, xs.data(), count}, distance.data());
    for (int i = 0; i < count; ++i) {
      double cov = coverage(distance[i]);
      if (cov > 0) blend(span.x0 + i, py, colour(Point{xs[i], y}), cov);
    }
  }
}

void Canvas::fill(const Shape& s, const Paint& p) {
  // Half a pixel inside is full coverage, on the outline 0.5, half a pixel outside none.
  shade(s.bounds, s, [](double d) { return clamp01(0.5 - d); }, PaintSampler(p, s.bounds));
}

void Canvas::stroke(const Shape& s, double width, Colour c) {
  // The fill's coverage minus that of the same shape shrunk by width. At width 3, d = -1.5 gives 1
  // - 0 and d = -4 gives 1 - 1.
  shade(s.bounds, s, [width](double d) { return clamp01(0.5 - d) - clamp01(0.5 - (d + width)); },
        [c](Point) { return c; });
}

void Canvas::glow(const Shape& s, double width, Colour c) {
  shade(grownRect(s.bounds, width), s, [width](double d) {
    // The halo fades in across the edge exactly as a fill fades out, so the two meet without a
    // gap.
    if (d < -0.5) return 0.0;
    return clamp01(0.5 + d) * (1 - smoothstep(0, width, d));
  }, [c](Point) { return c; });
}

void Canvas::shadow(const Shape& s, double blur, Colour c, double dx, double dy) {
  Shape m = s.moved(dx, dy);
  // The fade starts inside the outline: with blur 6 it is full at d = -3, half at 1.5 and gone at
  // 6.
  shade(grownRect(m.bounds, blur), m, [blur](double d) { return 1 - smoothstep(-blur / 2, blur, d); },
        [c](Point) { return c; });
}

void Canvas::text(std::string_view text, const Rect& box, const platform::TextFormat& format) {
  const auto& raster = platform::textRasterizer();
  if (!raster || text.empty() || box.w < 1 || box.h < 1) return;
  auto pixels = raster(std::string(text), format, static_cast<int>(std::ceil(box.w)), static_cast<int>(std::ceil(box.h)));
  if (pixels) blit(*pixels, {box.x, box.y});
}

void Canvas::blit(const platform::Surface& s, Point at, double alpha) {
  // Rounding to whole pixels keeps the source unsampled and sharp; blend drops whatever falls off
  // the surface.
  int ox = static_cast<int>(std::lround(at.x - origin_.x)), oy = static_cast<int>(std::lround(at.y - origin_.y));
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      std::uint32_t c = s.at(x, y);
      if (platform::alphaOf(c) != 0) blend(ox + x, oy + y, c, alpha);
    }
}

platform::Surface Canvas::turned(const platform::Surface& s, double degrees) {
  double a = degrees * kPi / 180, cs = std::cos(a), sn = std::sin(a);
  // Half the diagonal: a 40 × 30 surface turns within a 50 × 50 square.
  double half = length(s.width, s.height) / 2;
  platform::Surface turned(static_cast<int>(std::ceil(2 * half)), static_cast<int>(std::ceil(2 * half)));
  for (int y = 0; y < turned.height; ++y)
    for (int x = 0; x < turned.width; ++x) {
      // Undo the turn to find where this pixel comes from in s.
      double rx = x + 0.5 - turned.width / 2.0, ry = y + 0.5 - turned.height / 2.0;
      double u = cs * rx + sn * ry + s.width / 2.0, v = -sn * rx + cs * ry + s.height / 2.0;
      // More than a pixel outside s every sample is transparent, as the turned surface already is.
      if (u < -1 || v < -1 || u > s.width + 1 || v > s.height + 1) continue;
      turned.at(x, y) = platform::sampleSurface(s, u, v);
    }
  return turned;
}

void Canvas::blitCentred(const platform::Surface& s, Point centre, double alpha) {
  blit(s, {centre.x - s.width / 2.0, centre.y - s.height / 2.0}, alpha);
}

void Canvas::blitRotated(const platform::Surface& s, Point centre, double degrees, double alpha) {
  blitCentred(turned(s, degrees), centre, alpha);
}

}  // namespace art
