#include "platform/system/whole_number.h"

#include <cmath>

namespace platform {

// Every int is exactly a double, so comparing in doubles decides the range
// exactly, and a value that passed converts without loss.

std::optional<int> truncatedIn(double v, int lo, int hi) {
  if (!std::isfinite(v)) return std::nullopt;
  const double t = std::trunc(v);
  if (t < lo || t > hi) return std::nullopt;
  return static_cast<int>(t);
}

std::optional<int> wholeIn(double v, int lo, int hi) {
  if (!std::isfinite(v) || v != std::trunc(v)) return std::nullopt;
  return truncatedIn(v, lo, hi);
}

int truncatedClamped(double v, int lo, int hi, int ifNaN) {
  if (std::isnan(v)) return ifNaN;
  const double t = std::trunc(v);
  if (t <= lo) return lo;
  if (t >= hi) return hi;
  return static_cast<int>(t);
}

}  // namespace platform
