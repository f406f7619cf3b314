/*
 * Maps progress from 0 to 1 onto eased progress, with every curve passed through one helper so
 * that it sees only values strictly between the ends. The elastic curves swing outside 0 to 1 on
 * the way.
 */
#include "platform/tween/ease.h"

#include <cmath>
#include <numbers>

namespace platform::ease {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Pins both ends so that a motion starts and ends exactly where it should.
template <class Curve>
double pinned(double u, Curve curve) {
  if (!(u > 0)) return 0;  // also NaN
  if (u >= 1) return 1;
  return curve(u);
}

}  // namespace

double linear(double u) {
  return pinned(u, [](double v) { return v; });
}

double elasticOut(double u) {
  return pinned(u, [](double v) {
    constexpr double period = 0.3;
    // The quarter-period shift makes the sine -1 at v = 0, so the curve starts at 0. Towards v = 1
    // it nears 1.0005, which pinned() replaces with 1.
    return 1 + std::exp2(-10 * v) * std::sin((v - period / 4) * kTwoPi / period);
  });
}

double elasticInOut(double u) {
  return pinned(u, [](double v) {
    constexpr double period = 0.3 * 1.5;
    double t = 2 * v - 1;  // -1 .. 1 around the middle
    double wave = std::sin((t - period / 4) * kTwoPi / period);
    // Both halves give 0.5 at t = 0, where the wave is -1, so they join without a jump.
    if (t < 0) return -0.5 * std::exp2(10 * t) * wave;
    return 0.5 * std::exp2(-10 * t) * wave + 1;
  });
}

double circIn(double u) {
  return pinned(u, [](double v) { return 1 - std::sqrt(1 - v * v); });
}

double cubicInOut(double u) {
  return pinned(u, [](double v) {
    if (v < 0.5) return 4 * v * v * v;
    double w = 2 * v - 2;
    return 0.5 * w * w * w + 1;
  });
}

}  // namespace platform::ease
