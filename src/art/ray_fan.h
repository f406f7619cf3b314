#pragma once
// Rays fanning out evenly from a point, `count` of them round the full turn,
// the first ray's middle half a ray's spacing past the +x direction. A
// direction's brightness is 1 near a ray's middle and 0 between rays.
//
// A pixel's ray is found by comparing its direction with the directions
// between rays, and its angle from that ray's middle by cross and dot
// products, so no arctangent is taken a pixel; the angle's small arctangent
// comes from a short series, exact to double rounding for fans of 12 rays
// or more.
#include <cstddef>
#include <vector>

#include "platform/display/geometry.h"

namespace art {

class RayFan {
 public:
  explicit RayFan(int count);

  // The brightness in the direction (dx, dy), which is not (0, 0):
  // clamp((0.45 - across) / 0.08, 0, 1), `across` being 0 in a ray's middle
  // and 1 halfway between two rays. The fan remembers the last direction's
  // ray, so asking pixel after pixel along a row finds each ray at once.
  double brightness(double dx, double dy);

 private:
  struct Sector {
    double start;          // pseudo-angle of the direction where the sector starts
    platform::Point middle;  // unit direction of its ray's middle
  };
  const Sector& sectorOf(double dx, double dy);
  bool inSector(std::size_t i, double angle) const;

  int count_;
  std::vector<Sector> sectors_;  // ascending by start
  double fullWithin_;            // tangent of the angle from a middle within which the brightness is 1
  double darkBeyond_;            // tangent of the angle from a middle beyond which it is 0
  std::size_t last_ = 0;         // the sector of the last direction asked for
};

}  // namespace art
