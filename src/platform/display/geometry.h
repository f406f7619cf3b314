/*
 * Supplies the plain value types behind placement, bounds and hit tests. Transforms chain parent
 * first through then(), so a single one maps a descendant's coordinates to an ancestor's, and
 * invert() takes a point back.
 */
#pragma once
// Points, rectangles and the scale-and-translate transform of the display tree.
#include <algorithm>
#include <cmath>

namespace platform {

struct Point {
  double x = 0, y = 0;
};

struct Rect {
  double x = 0, y = 0, w = 0, h = 0;
  // Written as a negation so that a NaN size counts as empty too.
  bool empty() const { return !(w > 0 && h > 0); }
  double right() const { return x + w; }
  double bottom() const { return y + h; }
  // The right and bottom edges are outside, so rectangles that share an edge never both contain a
  // point.
  bool contains(Point p) const { return !empty() && p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
  Point centre() const { return {x + w / 2, y + h / 2}; }
  Rect united(const Rect& o) const {
    // An empty side is dropped, or its position would stretch the union.
    if (empty()) return o;
    if (o.empty()) return *this;
    double l = std::min(x, o.x), t = std::min(y, o.y);
    return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
  }
  Rect intersected(const Rect& o) const {
    double l = std::max(x, o.x), t = std::max(y, o.y);
    double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    if (r <= l || b <= t) return {};
    return {l, t, r - l, b - t};
  }
  bool operator==(const Rect&) const = default;
};

// p' = (sx * p.x + tx, sy * p.y + ty). The display tree has no rotation.
struct Transform {
  double sx = 1, sy = 1, tx = 0, ty = 0;
  bool operator==(const Transform&) const = default;
  Point apply(Point p) const { return {sx * p.x + tx, sy * p.y + ty}; }
  Rect apply(const Rect& r) const {
    Point a = apply(Point{r.x, r.y}), b = apply(Point{r.right(), r.bottom()});
    // A negative scale swaps the corners: with sx = -1 and tx = 10, x from 2 to 5 becomes 5 to 8.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  }
  Point invert(Point p) const {
    // A zero scale has no inverse, so that axis yields 0 instead of dividing by zero.
    return {sx != 0 ? (p.x - tx) / sx : 0, sy != 0 ? (p.y - ty) / sy : 0};
  }
  // this after inner: (this * inner)(p) = this(inner(p))
  Transform then(const Transform& inner) const {
    return {sx * inner.sx, sy * inner.sy, sx * inner.tx + tx, sy * inner.ty + ty};
  }
};

}  // namespace platform
