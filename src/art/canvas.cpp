#include "art/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/display/software_renderer.h"

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

double smoothstep(double e0, double e1, double x) {
  double t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

double segmentDistance(Point p, Point a, Point b) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? clamp01(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2) : 0;
  double ex = p.x - (a.x + t * dx), ey = p.y - (a.y + t * dy);
  return std::sqrt(ex * ex + ey * ey);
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
    case Paint::Kind::Vertical: return mix(p.a, p.b, area.h > 0 ? clamp01((at.y - area.y) / area.h) : 0);
    case Paint::Kind::Radial: {
      Point c = area.centre();
      double radius = std::max(area.w, area.h) / 2;
      double d = length(at.x - c.x, at.y - c.y);
      return mix(p.a, p.b, radius > 0 ? clamp01(d / radius) : 0);
    }
  }
  return p.a;
}

}  // namespace

Shape Shape::roundRect(const Rect& r, double radius) {
  radius = std::clamp(radius, 0.0, std::min(r.w, r.h) / 2);
  Point c = r.centre();
  double hx = r.w / 2 - radius, hy = r.h / 2 - radius;
  return {r, [c, hx, hy, radius](Point p) {
            double qx = std::fabs(p.x - c.x) - hx, qy = std::fabs(p.y - c.y) - hy;
            double outside = length(std::max(qx, 0.0), std::max(qy, 0.0));
            return outside + std::min(std::max(qx, qy), 0.0) - radius;
          }};
}

Shape Shape::circle(Point c, double radius) {
  return {{c.x - radius, c.y - radius, 2 * radius, 2 * radius},
          [c, radius](Point p) { return length(p.x - c.x, p.y - c.y) - radius; }};
}

Shape Shape::polygon(std::vector<Point> pts) {
  Rect b = boundsOf(pts);
  return {b, [pts = std::move(pts)](Point p) {
            double d = 1e9;
            bool inside = false;
            for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
              const Point& a = pts[i];
              const Point& c = pts[j];
              d = std::min(d, segmentDistance(p, a, c));
              if ((a.y > p.y) != (c.y > p.y) && p.x < (c.x - a.x) * (p.y - a.y) / (c.y - a.y) + a.x) inside = !inside;
            }
            return inside ? -d : d;
          }};
}

Shape Shape::segment(Point a, Point b, double width) {
  double h = width / 2;
  Rect r = boundsOf({a, b});
  return {grownRect(r, h), [a, b, h](Point p) { return segmentDistance(p, a, b) - h; }};
}

Shape Shape::grown(double d) const {
  auto inner = distance;
  return {grownRect(bounds, std::max(d, 0.0)), [inner, d](Point p) { return inner(p) - d; }};
}

Shape Shape::moved(double dx, double dy) const {
  auto inner = distance;
  return {{bounds.x + dx, bounds.y + dy, bounds.w, bounds.h}, [inner, dx, dy](Point p) {
            return inner({p.x - dx, p.y - dy});
          }};
}

Canvas::Canvas(platform::Surface& surface, Point origin) : surface_(surface), origin_(origin) {}

void Canvas::blend(int px, int py, Colour c, double coverage) {
  if (coverage <= 0 || !surface_.inside(px, py)) return;
  platform::blendPixel(surface_.at(px, py), c, coverage);
}

Canvas::PixelSpan Canvas::pixelSpan(const Rect& bounds) const {
  Rect r = grownRect(bounds, 1.5);
  return {std::max(0, static_cast<int>(std::floor(r.x - origin_.x))),
          std::max(0, static_cast<int>(std::floor(r.y - origin_.y))),
          std::min(surface_.width, static_cast<int>(std::ceil(r.right() - origin_.x))),
          std::min(surface_.height, static_cast<int>(std::ceil(r.bottom() - origin_.y)))};
}

template <class CoverageAt, class ColourAt>
void Canvas::shade(const Rect& bounds, CoverageAt coverage, ColourAt colour) {
  const PixelSpan span = pixelSpan(bounds);
  for (int py = span.y0; py < span.y1; ++py)
    for (int px = span.x0; px < span.x1; ++px) {
      Point at{px + 0.5 + origin_.x, py + 0.5 + origin_.y};
      double cov = coverage(at);
      if (cov > 0) blend(px, py, colour(at), cov);
    }
}

void Canvas::fill(const Shape& s, const Paint& p) {
  shade(s.bounds, [&](Point at) { return clamp01(0.5 - s.distance(at)); },
        [&](Point at) { return paintAt(p, s.bounds, at); });
}

void Canvas::stroke(const Shape& s, double width, Colour c) {
  shade(s.bounds, [&](Point at) {
    double d = s.distance(at);
    return clamp01(0.5 - d) - clamp01(0.5 - (d + width));
  }, [c](Point) { return c; });
}

void Canvas::glow(const Shape& s, double width, Colour c) {
  shade(grownRect(s.bounds, width), [&](Point at) {
    double d = s.distance(at);
    if (d < -0.5) return 0.0;
    return clamp01(0.5 + d) * (1 - smoothstep(0, width, d));
  }, [c](Point) { return c; });
}

void Canvas::shadow(const Shape& s, double blur, Colour c, double dx, double dy) {
  Shape m = s.moved(dx, dy);
  shade(grownRect(m.bounds, blur), [&](Point at) { return 1 - smoothstep(-blur / 2, blur, m.distance(at)); },
        [c](Point) { return c; });
}

void Canvas::text(std::string_view text, const Rect& box, const platform::TextFormat& format) {
  const auto& raster = platform::textRasterizer();
  if (!raster || text.empty() || box.w < 1 || box.h < 1) return;
  auto pixels = raster(std::string(text), format, static_cast<int>(std::ceil(box.w)), static_cast<int>(std::ceil(box.h)));
  if (pixels) blit(*pixels, {box.x, box.y});
}

void Canvas::blit(const platform::Surface& s, Point at, double alpha) {
  int ox = static_cast<int>(std::lround(at.x - origin_.x)), oy = static_cast<int>(std::lround(at.y - origin_.y));
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      std::uint32_t c = s.at(x, y);
      if (platform::alphaOf(c) != 0) blend(ox + x, oy + y, c, alpha);
    }
}

void Canvas::blitRotated(const platform::Surface& s, Point centre, double degrees, double alpha) {
  double a = degrees * kPi / 180, cs = std::cos(a), sn = std::sin(a);
  double half = length(s.width, s.height) / 2;
  platform::Surface turned(static_cast<int>(std::ceil(2 * half)), static_cast<int>(std::ceil(2 * half)));
  for (int y = 0; y < turned.height; ++y)
    for (int x = 0; x < turned.width; ++x) {
      // Undo the turn to find where this pixel comes from in s.
      double rx = x + 0.5 - turned.width / 2.0, ry = y + 0.5 - turned.height / 2.0;
      double u = cs * rx + sn * ry + s.width / 2.0, v = -sn * rx + cs * ry + s.height / 2.0;
      turned.at(x, y) = platform::sampleSurface(s, u, v);
    }
  blit(turned, {centre.x - turned.width / 2.0, centre.y - turned.height / 2.0}, alpha);
}

}  // namespace art
