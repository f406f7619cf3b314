#pragma once
// Small display objects with known pictures for the renderer tests.
#include <functional>
#include <memory>

#include "platform/display/clip.h"

namespace rendertest {

using platform::Point;
using platform::Rect;
using platform::Surface;
using platform::SurfacePtr;

// A clip whose one frame is `rect` painted by `paint` (colour at a pixel of
// the picture, given as x, y from its top-left corner).
class PaintedArt : public platform::ClipArt {
 public:
  PaintedArt(Rect rect, std::function<std::uint32_t(int, int)> paint) : rect_(rect) {
    auto s = std::make_shared<Surface>(static_cast<int>(rect.w), static_cast<int>(rect.h));
    for (int y = 0; y < s->height; ++y)
      for (int x = 0; x < s->width; ++x) s->at(x, y) = paint(x, y);
    pixels_ = s;
  }
  int totalFrames() const override { return 1; }
  Rect frameRect(int) const override { return rect_; }
  SurfacePtr frameSurface(int) const override { return pixels_; }

 private:
  Rect rect_;
  SurfacePtr pixels_;
};

inline std::shared_ptr<platform::Clip> painted(Rect rect, std::function<std::uint32_t(int, int)> paint) {
  auto c = std::make_shared<platform::Clip>("painted");
  c->setArt(std::make_shared<PaintedArt>(rect, std::move(paint)));
  return c;
}

inline std::shared_ptr<platform::Clip> square(double size, std::uint32_t colour, double x = 0, double y = 0) {
  auto c = painted({0, 0, size, size}, [colour](int, int) { return colour; });
  c->setPosition(x, y);
  return c;
}

// A ring: opaque between radius r/2 and r of the square's centre, clear inside and outside.
inline std::shared_ptr<platform::Clip> ring(double size, std::uint32_t colour) {
  return painted({0, 0, size, size}, [size, colour](int x, int y) {
    double dx = x + 0.5 - size / 2, dy = y + 0.5 - size / 2, d2 = dx * dx + dy * dy, r = size / 2;
    return d2 <= r * r && d2 >= r * r / 4 ? colour : 0u;
  });
}

}  // namespace rendertest
