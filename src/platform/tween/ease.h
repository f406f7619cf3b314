#pragma once
// Eases: the share p(u) of a motion covered at the share u of its duration.
// Every ease gives exactly 0 at u <= 0 and exactly 1 at u >= 1.
namespace platform {

using Ease = double (*)(double u);

namespace ease {

double linear(double u);
// The springy arrival of boxes, panels and skill cards:
// p(u) = 1 + 2^(-10u) × sin((u − 0.075) × 2π / 0.3). It overshoots
// (p(0.15) ≈ 1.354), comes back under (p(0.3) = 0.875) and settles.
double elasticOut(double u);
// Springy on both ends: amplitude 1, period 0.45.
double elasticInOut(double u);
double circIn(double u);
double cubicInOut(double u);

}  // namespace ease
}  // namespace platform
