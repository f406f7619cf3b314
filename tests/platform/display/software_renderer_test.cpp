/*
 * Draws small scenes of coloured squares into memory and checks chosen pixels, covering alpha,
 * colour offsets, scaling, hidden objects, snapshots and pixel-exact overlap. The later tests hold
 * the renderer's shortcuts to the plain result: kept resampled pictures, redrawing only around
 * changes and copying rows in one go must give the very pixels that the simple way gives. Blended
 * colours are compared with a small tolerance, while those equality tests compare whole pixel
 * arrays exactly. Expected values are worked out from the positions, scales and alphas that each
 * test sets.
 */
#include "platform/display/software_renderer.h"

#include <gtest/gtest.h>

#include "platform/display/snapshot.h"
#include "platform/display/render_fixtures.h"

namespace {

using namespace rendertest;
using platform::argb;
using platform::DisplayObject;
using platform::SoftwareRenderer;

constexpr std::uint32_t kBlack = 0xff000000, kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff;

// Gives the largest difference among red, green and blue; alpha is left out, so a clear black
// pixel counts as equal to an opaque one. The larger value comes first in each subtraction because
// the operands are unsigned and would wrap below zero.
int channelDistance(std::uint32_t a, std::uint32_t b) {
  auto d = [](unsigned x, unsigned y) { return x > y ? int(x - y) : int(y - x); };
  return std::max({d(platform::redOf(a), platform::redOf(b)), d(platform::greenOf(a), platform::greenOf(b)),
                   d(platform::blueOf(a), platform::blueOf(b))});
}

// A difference of 2 per channel allows for rounding in blends. As a macro it reports the line of
// the caller and lets the caller add text with <<. On failure the first argument is evaluated
// again for the message, so a render call passed in runs twice.
#define EXPECT_COLOUR_NEAR(actual, expected) EXPECT_LE(channelDistance((actual), (expected)), 2) << std::hex << (actual)

struct Probe {
  int x, y;
  std::uint32_t colour;
};

// A small scene: a red square, a half-transparent green one over it, a
// scaled blue one and a hidden one.
class FixtureScene : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::make_shared<DisplayObject>("root");
    root->addChild(square(20, kRed, 10, 10));
    auto green = square(20, kGreen, 20, 20);
    green->setAlpha(0.5);
    // Added after the red square and so drawn over it; the two share x and y from 20 to 30.
    root->addChild(green);
    auto holder = std::make_shared<DisplayObject>("holder");
    holder->setPosition(60, 0);
    holder->setScale(2);
    holder->addChild(square(10, kBlue, 5, 5));  // lands on x 70..90, y 10..30
    root->addChild(holder);
    auto hidden = square(10, kGreen, 0, 60);
    hidden->setVisible(false);
    // This child is visible in its own right, so its absence from the picture shows that a hidden
    // parent hides what it contains.
    hidden->addChild(square(5, kRed));
    root->addChild(hidden);
  }
  std::shared_ptr<DisplayObject> root;
  SoftwareRenderer renderer{100, 100};
};

TEST_F(FixtureScene, DrawsTheExpectedColoursAtChosenPoints) {
  const auto& frame = renderer.render(*root, kBlack);
  const Probe probes[] = {
      {12, 12, kRed},                      // red alone
      {25, 25, argb(255, 128, 128, 0)},    // half green over red
      {35, 35, argb(255, 0, 128, 0)},      // half green over black
      {88, 28, kBlue},                     // the scaled square, far corner
      {69, 20, kBlack},                    // just outside it
      {2, 62, kBlack},                     // the hidden square and its child
      {95, 5, kBlack},
  };
  for (const auto& p : probes) EXPECT_COLOUR_NEAR(frame.at(p.x, p.y), p.colour) << "at " << p.x << "," << p.y;
}

TEST(SoftwareRenderer, ColourOffsetsAddDownTheTreeAndClamp) {
  auto parent = std::make_shared<DisplayObject>("parent");
  // Offsets of parent and child add up before the result is held to 0..255: red 100 + 200 gives
  // 300 and becomes 255, green 50 + 30 gives 80, blue 200 - 300 gives -100 and becomes 0.
  parent->setColourOffset({200, 0, -300});
  auto child = square(10, argb(255, 100, 50, 200));
  child->setColourOffset({0, 30, 0});
  parent->addChild(child);
  SoftwareRenderer renderer(10, 10);
  EXPECT_COLOUR_NEAR(renderer.render(*parent).at(5, 5), argb(255, 255, 80, 0));
}

TEST(SoftwareRenderer, AlphaMultipliesAndZeroAlphaHidesTheSubtree) {
  auto parent = std::make_shared<DisplayObject>("parent");
  parent->setAlpha(0.5);
  auto child = square(10, kRed);
  // Half of a half leaves a quarter of the red over black: 255 * 0.25 is about 64.
  child->setAlpha(0.5);
  parent->addChild(child);
  SoftwareRenderer renderer(10, 10);
  EXPECT_COLOUR_NEAR(renderer.render(*parent).at(5, 5), argb(255, 64, 0, 0));
  // The same renderer draws again, so the square from the previous frame has to be gone as well.
  parent->setAlpha(0);
  EXPECT_COLOUR_NEAR(renderer.render(*parent).at(5, 5), kBlack);
}

TEST(SoftwareRenderer, ScaleZeroPointEightKeepsSolidInsidesAndShrinksTheEdge) {
  auto c = square(100, kRed, 10, 10);
  c->setScale(0.8);  // covers 10..90
  SoftwareRenderer renderer(100, 100);
  const auto& frame = renderer.render(*c);
  EXPECT_COLOUR_NEAR(frame.at(50, 50), kRed);
  // The probes stay a pixel or more away from the edge at 90, where resampling may mix colours.
  EXPECT_COLOUR_NEAR(frame.at(88, 88), kRed);
  EXPECT_COLOUR_NEAR(frame.at(91, 91), kBlack);
  EXPECT_COLOUR_NEAR(frame.at(8, 50), kBlack);
}

TEST(SoftwareRenderer, HalfPixelPositionsBlendTheEdges) {
  // The square covers x 0.5 to 10.5, so columns 0 and 10 are each half covered and get about half
  // the red, while column 5 stays solid.
  auto c = square(10, kRed, 0.5, 0);
  SoftwareRenderer renderer(20, 10);
  const auto& frame = renderer.render(*c);
  EXPECT_COLOUR_NEAR(frame.at(5, 5), kRed);
  EXPECT_NEAR(platform::redOf(frame.at(0, 5)), 128, 3);
  EXPECT_NEAR(platform::redOf(frame.at(10, 5)), 128, 3);
}

TEST(SoftwareRenderer, BlendPixelOverTransparentKeepsTheSourceColour) {
  // Nothing lies underneath to mix with, so the colour must stay 10, 20, 30 and not be darkened by
  // the alpha of 128; just the alpha itself records the coverage.
  std::uint32_t clear = 0;
  platform::blendPixel(clear, argb(128, 10, 20, 30));
  EXPECT_EQ(platform::alphaOf(clear), 128u);
  EXPECT_EQ(platform::redOf(clear), 10u);
  EXPECT_EQ(platform::blueOf(clear), 30u);
}

TEST(Snapshot, DrawsTheSubjectInItsOwnCoordinatesWithoutItsOwnProperties) {
  platform::installSubtreeRasterizer();
  // The position, alpha and offset set on the subject must not show in the snapshot: its square
  // appears at 0 to 10 in plain red. The child's position does count, which puts blue at 20 to 30
  // and leaves a gap at 15.
  auto subject = square(10, kRed, 300, 300);
  subject->setAlpha(0.25);
  subject->setColourOffset({0, 255, 0});
  subject->addChild(square(10, kBlue, 20, 0));
  platform::Snapshot shot(*subject);
  auto pixels = shot.contentSurface();
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->width, 1024);
  EXPECT_COLOUR_NEAR(pixels->at(5, 5), kRed);
  EXPECT_COLOUR_NEAR(pixels->at(25, 5), kBlue);
  EXPECT_COLOUR_NEAR(pixels->at(15, 5), kBlack);
}

TEST(Overlaps, SquaresThatShareAreaOverlapAndDisjointOnesDoNot) {
  auto stage = std::make_shared<DisplayObject>("stage");
  // Squares a and b share the area from 15 to 20 on both axes, while c starts at x 40, beyond the
  // right edge of a.
  auto a = square(20, kRed, 0, 0), b = square(20, kBlue, 15, 15), c = square(20, kGreen, 40, 0);
  for (auto& o : {a, b, c}) stage->addChild(o);
  EXPECT_TRUE(platform::overlaps(*a, *b));
  EXPECT_TRUE(platform::overlaps(*b, *a));
  EXPECT_FALSE(platform::overlaps(*a, *c));
}

TEST(Overlaps, TransparentPixelsDoNotCountEvenWhenTheBoundsMeet) {
  auto stage = std::make_shared<DisplayObject>("stage");
  // The ring is centred at 30, 30 with a clear hole of radius 15. The dot spans 27 to 33 and sits
  // in the hole, so the bounds meet but no painted pixels do.
  auto donut = ring(60, kRed);
  auto dot = square(6, kBlue, 27, 27);  // inside the hole
  stage->addChild(donut);
  stage->addChild(dot);
  EXPECT_FALSE(platform::overlaps(*donut, *dot));
  // The dot now spans x 2 to 8, about 22 to 28 from the centre, which is between the inner radius
  // 15 and the outer 30.
  dot->setX(2);  // onto the ring's left side
  EXPECT_TRUE(platform::overlaps(*donut, *dot));
}

TEST(Overlaps, FollowsScaleOfTheObjectsAndTheirParents) {
  auto stage = std::make_shared<DisplayObject>("stage");
  auto a = square(10, kRed, 0, 0);
  auto holder = std::make_shared<DisplayObject>("holder");
  holder->setPosition(25, 0);
  auto b = square(10, kBlue, 0, 0);
  holder->addChild(b);
  stage->addChild(a);
  stage->addChild(holder);
  EXPECT_FALSE(platform::overlaps(*a, *b));
  // At its normal size a ends at x 10 and b starts at 25, so it is the scale alone that brings
  // them together.
  a->setScale(3);  // now reaches x 30
  EXPECT_TRUE(platform::overlaps(*a, *b));
  a->setScale(1);
  holder->setScale(0.5);
  holder->setX(12);  // b covers 12..17
  EXPECT_FALSE(platform::overlaps(*a, *b));
  // Now b covers 8 to 13 and meets a, which is back to ending at 10.
  holder->setX(8);
  EXPECT_TRUE(platform::overlaps(*a, *b));
}

TEST(Overlaps, CountsVisibleChildrenOnly) {
  auto stage = std::make_shared<DisplayObject>("stage");
  auto a = std::make_shared<DisplayObject>("a");
  // The arm at x 30 to 40 is the one part of a that reaches b, which starts at 32; the other
  // square ends at 10. Hiding the arm must therefore end the overlap.
  auto arm = square(10, kRed, 30, 0);
  a->addChild(square(10, kRed));
  a->addChild(arm);
  auto b = square(10, kBlue, 32, 2);
  stage->addChild(a);
  stage->addChild(b);
  EXPECT_TRUE(platform::overlaps(*a, *b));
  arm->setVisible(false);
  EXPECT_FALSE(platform::overlaps(*a, *b));
}

}  // namespace

namespace {

TEST(SoftwareRenderer, KeptResampledPicturesMatchFreshOnes) {
  auto root = std::make_shared<DisplayObject>("root");
  // The factors keep each channel within 0..255 over the 50 by 40 picture: alpha peaks at 249, red
  // at 245, green at 234, and blue falls to 59.
  auto gradient = painted({0, 0, 50, 40}, [](int x, int y) { return argb(200 + x, x * 5, y * 6, 255 - x * 4); });
  gradient->setPosition(10.25, 7.5);
  gradient->setScale(0.8);
  gradient->setAlpha(0.7);
  root->addChild(gradient);
  Surface fresh(80, 60, kBlack);
  platform::drawTree(*root, fresh);
  SoftwareRenderer renderer(80, 60);
  // The first pass may build a resampled picture and later ones may reuse it, so repeating the
  // frame compares both paths with the direct drawing.
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(renderer.render(*root, kBlack).pixels, fresh.pixels) << frame;
  gradient->setScale(0.5);  // a new placement is drawn afresh
  Surface moved(80, 60, kBlack);
  platform::drawTree(*root, moved);
  EXPECT_EQ(renderer.render(*root, kBlack).pixels, moved.pixels);
  // Rendered twice for the same reason: the picture kept for the new scale has to match too.
  EXPECT_EQ(renderer.render(*root, kBlack).pixels, moved.pixels);
}

}  // namespace

namespace {

using platform::PixelBox;

// True when a single box contains the whole area. Two boxes that cover it between them do not
// count, which makes the check stricter than coverage as such.
bool covers(const std::vector<PixelBox>& boxes, const PixelBox& area) {
  for (const PixelBox& b : boxes)
    if (b.intersected(area) == area) return true;
  return false;
}

// Overlapping boxes are counted twice, so the sum is never less than the area they cover together.
long totalArea(const std::vector<PixelBox>& boxes) {
  long sum = 0;
  for (const PixelBox& b : boxes) sum += b.area();
  return sum;
}

TEST(SoftwareRenderer, DrawsAgainOnlyAroundWhatChanged) {
  auto root = std::make_shared<DisplayObject>("root");
  root->addChild(square(200, kBlue));
  auto mover = square(20, kRed, 10, 10);
  root->addChild(mover);
  root->addChild(square(20, kGreen, 150, 150));
  SoftwareRenderer renderer(200, 200);
  renderer.render(*root, kBlack);
  // With no earlier frame to build on, the first one reports the full surface as one box.
  EXPECT_EQ(renderer.changedBoxes(), std::vector<PixelBox>{PixelBox({0, 0, 200, 200})});
  renderer.render(*root, kBlack);
  EXPECT_TRUE(renderer.changedBoxes().empty()) << "a frame where nothing changed";
  // The mover goes from x 10..30 to 40.5..60.5, which touches the pixel columns 40 to 61. Both
  // places must be redrawn: the old one to bring back the blue below, the new one to show the red.
  mover->setPosition(40.5, 12);
  const platform::Surface& frame = renderer.render(*root, kBlack);
  EXPECT_TRUE(covers(renderer.changedBoxes(), {10, 10, 30, 30})) << "where it was";
  EXPECT_TRUE(covers(renderer.changedBoxes(), {40, 12, 61, 32})) << "where it is";
  // One box around both places would take 51 * 22 = 1122 pixels, so the limit of 1800 leaves room
  // for a margin yet stays far below the 40000 of a full redraw.
  EXPECT_LT(totalArea(renderer.changedBoxes()), 60 * 30);
  EXPECT_EQ(frame.at(15, 15), kBlue);
  EXPECT_EQ(frame.at(50, 20), kRed);
  EXPECT_EQ(frame.at(160, 160), kGreen);
}

}  // namespace

namespace {

// A row of 19 pixels mixing clear, faint, half, nearly and fully opaque
// ones in many colours: runs of four of each kind and mixed groups.
Surface mixedRow() {
  Surface row(19, 1);
  const unsigned alphas[] = {0, 0, 0, 0, 255, 255, 255, 255, 1, 128, 254, 255, 0, 255, 77, 200, 255, 30, 0};
  // Blue needs the remainder because x * 97 soon passes 255; red peaks at 234 and green falls no
  // lower than 57. Nineteen pixels make four groups of four and leave three over, so a loop
  // working in fours also has to handle a tail.
  for (int x = 0; x < row.width; ++x) row.at(x, 0) = argb(alphas[x], x * 13, 255 - x * 11, (x * 97) % 256);
  return row;
}

// The row drawn in one go must give what drawing each of its pixels alone
// gives, under every colour offset and alpha, over opaque and clear pixels.
TEST(SoftwareRenderer, CopiesInOneGoMatchPixelByPixelCopies) {
  const platform::ColourOffset offsets[] = {
      {}, {40, -40, 0}, {-2, -2, -2}, {0.5, -0.5, 2.4}, {-127.6, 300, -300}, {255, 255, 255}, {-255, -255, -255},
      {0.49999999999999994, 0, 0}};  // the last rounds 0 down and 1 up: no whole shift
  // At 0.002 even an opaque pixel keeps an alpha of just 0.51 out of 255, right beside the
  // rounding limit.
  const double alphas[] = {1, 0.6, 0.002};
  const std::uint32_t grounds[] = {argb(255, 90, 160, 30), argb(100, 200, 10, 60), 0};
  const Surface row = mixedRow();
  for (const auto& offset : offsets)
    for (double alpha : alphas)
      for (std::uint32_t ground : grounds) {
        Surface whole(row.width, 1, ground), single(row.width, 1, ground);
        platform::drawSurface(whole, row, {0, 0, 19, 1}, {}, alpha, offset);
        for (int x = 0; x < row.width; ++x) {
          // A surface of one pixel leaves no neighbours to be copied with it, so this side gives
          // the reference result for the row.
          Surface pixel(1, 1, row.at(x, 0));
          platform::drawSurface(single, pixel, {static_cast<double>(x), 0, 1, 1}, {}, alpha, offset);
        }
        EXPECT_EQ(whole.pixels, single.pixels) << offset.r << " " << alpha << " " << std::hex << ground;
      }
}

}  // namespace
