#include "art/ray_fan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "art/style.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The brightness as the title's rays were first drawn: by the direction's
// arctangent, in turns of the fan.
double brightnessByArctangent(double dx, double dy, int count) {
  double turn = (std::atan2(dy, dx) / (2 * kPi) + 1) * count;
  double across = std::fabs(turn - std::floor(turn) - 0.5) * 2;
  return std::clamp((0.45 - across) / 0.08, 0.0, 1.0);
}

TEST(RayFan, GivesEveryPixelOfATitleSizedFanTheAlphaTheArctangentGives) {
  constexpr double kReach = 620;
  const double cx = 512, cy = 170;  // the title's sun; pixel centres never share its row or column
  for (int count : {12, 24, 36}) {
    art::RayFan fan(count);
    int differing = 0;
    double worst = 0;
    for (int py = 0; py < 768; ++py)
      for (int px = 0; px < 1024; ++px) {
        double dx = px + 0.5 - cx, dy = py + 0.5 - cy, fade = std::max(0.0, 1 - std::sqrt(dx * dx + dy * dy) / kReach);
        double mine = fan.brightness(dx, dy), reference = brightnessByArctangent(dx, dy, count);
        worst = std::max(worst, std::fabs(mine - reference));
        if (art::withAlpha(0xffffffff, 0.1 * mine * fade) != art::withAlpha(0xffffffff, 0.1 * reference * fade)) ++differing;
      }
    EXPECT_EQ(differing, 0) << count << " rays";
    EXPECT_LT(worst, 1e-9) << count << " rays";
  }
}

TEST(RayFan, IsBrightInARaysMiddleAndDarkBetweenRaysAllRoundTheTurn) {
  struct Case {
    double degrees;
    double brightness;
  };
  // 24 rays: middles at 7.5° + k·15°, gaps at k·15°, the edge of full
  // brightness 0.37 · 7.5° from a middle, darkness from 0.45 · 7.5°.
  const Case cases[] = {{7.5, 1},    {-172.5, 1}, {172.5, 1}, {0, 0},      {180, 0},       {-90, 0},
                        {-179.9, 0}, {179.9, 0},  {97.5, 1},  {7.5 + 0.37 * 7.5 - 1e-6, 1},
                        {7.5 - 0.41 * 7.5, 0.5},  {-7.5 + 0.41 * 7.5, 0.5}, {7.5 + 0.46 * 7.5, 0}};
  art::RayFan fan(24);
  for (const Case& c : cases) {
    double a = c.degrees * kPi / 180;
    for (double radius : {1.0, 400.0})
      EXPECT_NEAR(fan.brightness(radius * std::cos(a), radius * std::sin(a)), c.brightness, 1e-6) << c.degrees << "°";
  }
}

}  // namespace
