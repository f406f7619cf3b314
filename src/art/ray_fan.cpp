#include "art/ray_fan.h"

#include <algorithm>
#include <cmath>

#include "art/canvas.h"

namespace art {

namespace {

// A ray is fully bright out to `kFullAcross` and dark from `kDarkAcross`, in
// the units of `across` (1 is halfway to the next ray).
constexpr double kDarkAcross = 0.45;
constexpr double kEdgeWidth = 0.08;
constexpr double kFullAcross = kDarkAcross - kEdgeWidth;

// A number that grows with the direction's angle over (-pi, pi], without an
// arctangent: -2 pointing left just below the axis, 0 right, 2 left.
double pseudoAngle(double dx, double dy) {
  double p = dy / (std::fabs(dx) + std::fabs(dy));
  if (dx >= 0) return p;
  return dy >= 0 ? 2 - p : -2 - p;
}

// atan(t) for 0 <= t <= 0.12 by its series; the first term left out is
// below t^15 / 15.
double smallArctan(double t) {
  double t2 = t * t;
  return t * (1 - t2 * (1.0 / 3 - t2 * (1.0 / 5 - t2 * (1.0 / 7 - t2 * (1.0 / 9 - t2 * (1.0 / 11 - t2 / 13))))));
}

}  // namespace

RayFan::RayFan(int count)
    : count_(count), fullWithin_(std::tan(kFullAcross * kPi / count)), darkBeyond_(std::tan(kDarkAcross * kPi / count)) {
  const double step = 2 * kPi / count;
  for (int i = 0; i < count; ++i) {
    double start = i * step, middle = (i + 0.5) * step;
    sectors_.push_back({pseudoAngle(std::cos(start), std::sin(start)), {std::cos(middle), std::sin(middle)}});
  }
  std::sort(sectors_.begin(), sectors_.end(), [](const Sector& a, const Sector& b) { return a.start < b.start; });
}

// Sector i covers pseudo-angles from its start up to the next sector's; the
// last one wraps round past the largest pseudo-angle to the first start.
bool RayFan::inSector(std::size_t i, double angle) const {
  if (angle < sectors_[i].start) return i + 1 == sectors_.size() && angle < sectors_.front().start;
  return i + 1 == sectors_.size() || angle < sectors_[i + 1].start;
}

const RayFan::Sector& RayFan::sectorOf(double dx, double dy) {
  const double angle = pseudoAngle(dx, dy);
  const std::size_t n = sectors_.size();
  if (inSector(last_, angle)) return sectors_[last_];
  const std::size_t next = last_ + 1 == n ? 0 : last_ + 1, previous = last_ == 0 ? n - 1 : last_ - 1;
  if (inSector(next, angle)) return sectors_[last_ = next];
  if (inSector(previous, angle)) return sectors_[last_ = previous];
  auto after = std::upper_bound(sectors_.begin(), sectors_.end(), angle,
                                [](double a, const Sector& s) { return a < s.start; });
  last_ = after == sectors_.begin() ? n - 1 : static_cast<std::size_t>(after - sectors_.begin()) - 1;
  return sectors_[last_];
}

double RayFan::brightness(double dx, double dy) {
  const platform::Point m = sectorOf(dx, dy).middle;
  double along = m.x * dx + m.y * dy, aside = std::fabs(m.x * dy - m.y * dx);
  if (along <= 0 || aside >= along * darkBeyond_) return 0;
  if (aside <= along * fullWithin_) return 1;
  double across = smallArctan(aside / along) * count_ / kPi;
  return std::clamp((kDarkAcross - across) / kEdgeWidth, 0.0, 1.0);
}

}  // namespace art
