#pragma once
// Whole-pixel boxes of a frame, and the damage of a frame: the boxes that
// must be drawn again because what covers them changed.
#include <vector>

#include "platform/display/geometry.h"

namespace platform {

// The pixels (x, y) with x0 <= x < x1 and y0 <= y < y1.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  long area() const { return empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
  PixelBox intersected(const PixelBox& o) const {
    PixelBox r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    return r.empty() ? PixelBox{} : r;
  }
  PixelBox united(const PixelBox& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
  bool meets(const PixelBox& o) const { return !intersected(o).empty(); }
  bool operator==(const PixelBox&) const = default;
};

// Every whole pixel that some part of `r` touches, and one more on each
// side: a picture placed a hair off whole pixels is drawn rounded to them.
PixelBox pixelsAround(const Rect& r);

// The boxes of a frame to draw again. Boxes that meet, or whose union costs
// little more than the two apart, become one; past a handful the whole
// union is drawn, and past half the frame the whole frame.
class Damage {
 public:
  explicit Damage(PixelBox frame) : frame_(frame) {}
  void add(PixelBox box);
  void addWholeFrame() { boxes_.assign(1, frame_); }
  const std::vector<PixelBox>& boxes() const { return boxes_; }
  bool none() const { return boxes_.empty(); }
  bool wholeFrame() const { return boxes_.size() == 1 && boxes_[0] == frame_; }

 private:
  void mergeAll();
  PixelBox frame_;
  std::vector<PixelBox> boxes_;
};

}  // namespace platform
