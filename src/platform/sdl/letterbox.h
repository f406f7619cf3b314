#pragma once
// The 1024 × 768 picture shown in a window of any size: scaled as large as
// it fits, keeping its shape, centred, with black bars on the two sides that
// are left over. Window points map back to the picture's logical points.
#include <optional>

#include "platform/display/geometry.h"

namespace platform {

struct Letterbox {
  double x = 0, y = 0;    // where the picture's top-left corner lands in the window
  double scale = 0;       // window pixels per logical pixel; 0 for an empty window
  double logicalWidth = 1024, logicalHeight = 768;
  Rect picture() const { return {x, y, logicalWidth * scale, logicalHeight * scale}; }
};

Letterbox letterboxFor(double windowWidth, double windowHeight, double logicalWidth = 1024, double logicalHeight = 768);

// The logical point under a window point; none on the bars (or for an empty window).
std::optional<Point> windowToLogical(Point window, const Letterbox& box);
// The same, held to the picture's edge: releases and drags off the picture
// still arrive, at the nearest logical point.
Point windowToLogicalClamped(Point window, const Letterbox& box);

}  // namespace platform
