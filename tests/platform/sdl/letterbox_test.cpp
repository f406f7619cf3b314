/*
 * Checks how window coordinates map to the 1024 by 768 stage when the picture is scaled to fit and
 * centred between bars. letterboxFor works out scale and position from the window size; the two
 * mapping functions then differ only off the picture, where one gives no point and the other the
 * nearest one on the stage.
 */
#include "platform/sdl/letterbox.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::Point;

struct Case {
  double windowW, windowH;
  Point window;
  bool onPicture;
  Point logical;
  const char* name;
};

class WindowToLogical : public ::testing::TestWithParam<Case> {};

TEST_P(WindowToLogical, MapsThroughTheLetterbox) {
  const Case& c = GetParam();
  auto box = platform::letterboxFor(c.windowW, c.windowH);
  auto p = platform::windowToLogical(c.window, box);
  ASSERT_EQ(p.has_value(), c.onPicture);
  // Off the picture there is no point to compare, and the case's logical field is unused.
  if (!p) return;
  EXPECT_NEAR(p->x, c.logical.x, 1e-9);
  EXPECT_NEAR(p->y, c.logical.y, 1e-9);
}

// At 1280 by 768 the scale is 1 and each bar is (1280 - 1024) / 2 = 128 wide, so the picture spans
// 128 to 1152: x = 100 and x = 1160 miss it. At 2000 by 900 the scale is 900 / 768, the picture
// 1200 wide and the bars 400, so x = 1000 maps to 600 / 1.171875 = 512.
INSTANTIATE_TEST_SUITE_P(
    Windows, WindowToLogical,
    ::testing::Values(Case{1024, 768, {100, 200}, true, {100, 200}, "SameSize"},
                      Case{2048, 1536, {1024, 768}, true, {512, 384}, "TwiceAsBig"},
                      Case{512, 384, {511, 383}, true, {1022, 766}, "HalfSize"},
                      Case{1280, 768, {128, 0}, true, {0, 0}, "BarsLeftAndRight"},
                      Case{1280, 768, {100, 300}, false, {}, "OnTheLeftBar"},
                      Case{1280, 768, {1160, 300}, false, {}, "OnTheRightBar"},
                      Case{1024, 968, {512, 100}, true, {512, 0}, "BarsAboveAndBelow"},
                      Case{1024, 968, {512, 50}, false, {}, "OnTheTopBar"},
                      Case{2000, 900, {1000, 450}, true, {512, 384}, "WideWindowCentre"},
                      Case{0, 0, {0, 0}, false, {}, "Minimised"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(Letterbox, KeepsThePicturesShapeCentred) {
  auto box = platform::letterboxFor(1600, 900);
  EXPECT_DOUBLE_EQ(box.scale, 900.0 / 768);
  auto pic = box.picture();
  EXPECT_NEAR(pic.w / pic.h, 1024.0 / 768, 1e-9);
  EXPECT_NEAR(pic.x * 2 + pic.w, 1600, 1e-9);
  EXPECT_DOUBLE_EQ(pic.y, 0);
}

TEST(Letterbox, ClampedPointsStayOnTheStage) {
  auto box = platform::letterboxFor(1280, 768);
  // 10 - 128 gives -118, which is clamped to 0.
  Point left = platform::windowToLogicalClamped({10, -40}, box);
  EXPECT_DOUBLE_EQ(left.x, 0);
  EXPECT_DOUBLE_EQ(left.y, 0);
  Point right = platform::windowToLogicalClamped({1270, 900}, box);
  // The far edges are exclusive: 1270 - 128 = 1142 comes back just below 1024, so the result still
  // lies on the stage.
  EXPECT_LT(right.x, 1024);
  EXPECT_GT(right.x, 1023.99);
  EXPECT_LT(right.y, 768);
}

}  // namespace
