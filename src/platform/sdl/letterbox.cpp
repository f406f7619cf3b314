/*
 * Fits a logical picture into a window and maps window points back by undoing the offset, then the
 * scale. A scale of 0 marks an empty window, which both mappings test before dividing.
 */
#include "platform/sdl/letterbox.h"

#include <algorithm>

namespace platform {

namespace {
Point unscaled(Point window, const Letterbox& box) {
  return {(window.x - box.x) / box.scale, (window.y - box.y) / box.scale};
}
}  // namespace

Letterbox letterboxFor(double windowWidth, double windowHeight, double logicalWidth, double logicalHeight) {
  if (windowWidth <= 0 || windowHeight <= 0 || logicalWidth <= 0 || logicalHeight <= 0)
    return {0, 0, 0, logicalWidth, logicalHeight};
  // The tighter axis decides: 1920 × 1080 for 1024 × 768 gives min(1.875, 1.40625), so the picture
  // is 1440 wide with bars of 240.
  double scale = std::min(windowWidth / logicalWidth, windowHeight / logicalHeight);
  return {(windowWidth - logicalWidth * scale) / 2, (windowHeight - logicalHeight * scale) / 2, scale, logicalWidth,
          logicalHeight};
}

std::optional<Point> windowToLogical(Point window, const Letterbox& box) {
  if (box.scale <= 0) return std::nullopt;
  Point p = unscaled(window, box);
  // The far edges are exclusive: x = 1024 is already off a 1024-wide picture.
  if (p.x < 0 || p.y < 0 || p.x >= box.logicalWidth || p.y >= box.logicalHeight) return std::nullopt;
  return p;
}

Point windowToLogicalClamped(Point window, const Letterbox& box) {
  if (box.scale <= 0) return {};
  Point p = unscaled(window, box);
  // Just inside the far edges, so the point still lies on the stage.
  return {std::clamp(p.x, 0.0, box.logicalWidth - 1e-6), std::clamp(p.y, 0.0, box.logicalHeight - 1e-6)};
}

}  // namespace platform
