// The pop-in of boxes, the growth of cards and the slides of panels, sampled
// tick by tick against the elastic ease-out curve.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "game/allmc/coins.h"
#include "game/allmc/info_panels.h"
#include "game/allmc/message_boxes.h"
#include "game/allmc/motions.h"
#include "game/allmc/tactics_picker.h"
#include "platform/display/stage.h"
#include "support/harness.h"

namespace {

using platform::Point;
using platform::Rect;

constexpr double kTicksPerSecond = 30;  // the test runtime's frame rate
constexpr double kTolerance = 1e-6;

// p(u) = 1 + 2^(−10u) × sin((u − 0.075) × 2π / 0.3), exactly 0 and 1 at the ends.
double elastic(double u) {
  // The end needs its own case: at u = 1 the formula gives 1 + 2^-10 × 0.5, about 1.0005, and the
  // tests expect the exact target there.
  if (u <= 0) return 0;
  if (u >= 1) return 1;
  return 1 + std::pow(2, -10 * u) * std::sin((u - 0.075) * 2 * std::numbers::pi / 0.3);
}

void expectNear(Point actual, Point expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
}

class MotionTest : public ::testing::Test {
 protected:
  // The board gives the screen a child from the start, so a box or panel counts as on top only by
  // standing above something, and onTop never reads the back of an empty list.
  void SetUp() override {
    screen = std::make_shared<platform::DisplayObject>("screen");
    platform::stage().addChild(screen);
    screen->addChild(std::make_shared<platform::DisplayObject>("board"));
  }
  // Runs the frame clock on to `tick` ticks after the test's start.
  void runTo(int tick) {
    // Ticks are absolute, so calls must go in rising order. Frames run directly through the
    // harness are not counted here; a test that mixes the two would drift from its expected ticks.
    h.frames(tick - ticks_);
    ticks_ = tick;
  }
  bool onTop(const platform::DisplayObject& o) const { return screen->children().back().get() == &o; }

  // Declared before the screen, the harness is built first and destroyed last, so it outlives the
  // display objects the fixture holds.
  testsupport::Harness h;
  platform::DisplayPtr screen;

 private:
  int ticks_ = 0;
};

// --- pop-in ---

TEST_F(MotionTest, PopInGrowsElasticallyAboutTheCentreOfTheFullSizeBox) {
  auto box = std::make_shared<ggb>();
  // Measured before popIn, which shrinks the box to a tenth at once; afterwards the full-size
  // centre could no longer be read from it.
  Point fullSizeCentre = box->bounds(screen.get()).centre();

  allmc::popIn(*screen, box, std::string("你好"));
  EXPECT_TRUE(onTop(*box));
  EXPECT_EQ(box->ggnl().text(), "你好");
  EXPECT_DOUBLE_EQ(box->scaleX(), 0.1);
  expectNear(box->bounds(screen.get()).centre(), fullSizeCentre, "at the call");

  // The samples cover the overshoot and the time after the end. At tick 3, u = 0.1 and p = 1.25,
  // so the scale is 0.1 + 0.9 × 1.25 = 1.225, larger than full size; at tick 45 the box must still
  // rest at 1.
  for (int tick : {1, 3, 4, 6, 9, 12, 15, 21, 27, 29, 30, 45}) {
    runTo(tick);
    double expected = 0.1 + 0.9 * elastic(tick / kTicksPerSecond);
    EXPECT_NEAR(box->scaleX(), expected, kTolerance) << "tick " << tick;
    EXPECT_NEAR(box->scaleY(), expected, kTolerance) << "tick " << tick;
    expectNear(box->bounds(screen.get()).centre(), fullSizeCentre, "tick " + std::to_string(tick));
  }
  EXPECT_DOUBLE_EQ(box->scaleX(), 1);
  EXPECT_NEAR(box->x(), 0, kTolerance);
  EXPECT_NEAR(box->y(), 0, kTolerance);
}

TEST_F(MotionTest, PopInFollowsTheKnownPointsOfTheCurve) {
  auto box = std::make_shared<shimb>();
  allmc::popIn(*screen, box);
  // These values are worked out by hand, so they also check the elastic helper. At u = 0.3 the
  // sine is -1 and 2^-3 is 0.125, giving 0.875; at u = 0.5 the sine is 0.5 and 2^-5 is 0.03125,
  // giving 1.015625.
  runTo(9);  // u = 0.3: p = 0.875
  EXPECT_NEAR(box->scaleX(), 0.1 + 0.9 * 0.875, kTolerance);
  runTo(15);  // u = 0.5: p = 1.015625
  EXPECT_NEAR(box->scaleX(), 0.1 + 0.9 * 1.015625, kTolerance);
}

TEST_F(MotionTest, ABoxShownAgainAndAgainStaysWhereItStands) {
  auto box = std::make_shared<ggb>();
  box->setPosition(40, -20);
  Rect fullSize = box->bounds(screen.get());
  // Shown again while growing, at different points of the curve, and after it settled.
  for (int ticksShown : {30, 4, 9, 1, 17, 30, 2}) {
    // While growing, the box is shifted to hold its centre. A new show must start from the resting
    // place and not from that shifted position, or the box would creep a little with every
    // interrupted show.
    allmc::popIn(*screen, box);
    h.frames(ticksShown);
  }
  // The last show above ran for only 2 ticks; 30 more carry it past the end of its one-second
  // growth.
  h.frames(30);
  EXPECT_DOUBLE_EQ(box->scaleX(), 1);
  EXPECT_NEAR(box->x(), 40, kTolerance);
  EXPECT_NEAR(box->y(), -20, kTolerance);
  Rect now = box->bounds(screen.get());
  EXPECT_NEAR(now.x, fullSize.x, kTolerance);
  EXPECT_NEAR(now.w, fullSize.w, kTolerance);
}

TEST_F(MotionTest, ShowingAShownBoxBringsItToTheTopAndStartsAgain) {
  auto box = std::make_shared<ggb>();
  allmc::popIn(*screen, box, std::string("一"));
  runTo(10);
  screen->addChild(std::make_shared<platform::DisplayObject>("later"));
  allmc::popIn(*screen, box, std::string("二"));
  EXPECT_TRUE(onTop(*box));
  EXPECT_EQ(box->ggnl().text(), "二");
  EXPECT_DOUBLE_EQ(box->scaleX(), 0.1);
  // The second show began at tick 10, so its 30 ticks end at 40.
  runTo(40);
  EXPECT_DOUBLE_EQ(box->scaleX(), 1);
}

TEST_F(MotionTest, PopInWithoutTextKeepsTheLastText) {
  auto box = std::make_shared<ggb>();
  box->ggnl().setText("旧");
  allmc::popIn(*screen, box);
  EXPECT_EQ(box->ggnl().text(), "旧");
}

TEST_F(MotionTest, ThePickerPopsInAtTheScreensOrigin) {
  auto picker = std::make_shared<zqzb>();
  allmc::popIn(*screen, picker);
  runTo(30);
  EXPECT_NEAR(picker->x(), 0, kTolerance);
  EXPECT_NEAR(picker->y(), 0, kTolerance);
  EXPECT_DOUBLE_EQ(picker->scaleX(), 1);
}

TEST_F(MotionTest, FullSizeShowIsAtOnceAndInPlace) {
  auto box = std::make_shared<ggb>();
  allmc::popIn(*screen, box);
  runTo(5);
  allmc::showAtFullSize(*screen, box, std::string("满"));
  EXPECT_DOUBLE_EQ(box->scaleX(), 1);
  EXPECT_NEAR(box->x(), 0, kTolerance);
  EXPECT_EQ(box->ggnl().text(), "满");
  // Tick 20 lies inside the first growth, which would have run to tick 30. Had it been left
  // running, the scale would be slightly below 1 here.
  runTo(20);
  EXPECT_DOUBLE_EQ(box->scaleX(), 1) << "the earlier growth does not go on";
}

// --- card growth ---

struct Growth {
  double from, to, seconds;
};

// MotionTest already derives from Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class CardGrowthTest : public MotionTest, public ::testing::WithParamInterface<Growth> {};

TEST_P(CardGrowthTest, GrowsInPlaceAboutTheCentreAtTheTargetSize) {
  const Growth g = GetParam();
  auto card = std::make_shared<Coins>();
  card->setPosition(280, 400);
  screen->addChild(card);
  Point centre = card->localBounds().centre();
  // The card's position is its resting place at the target size, so the fixed centre uses g.to and
  // not the current scale. At a smaller scale s the card has to stand at 280 + centre.x × (to - s)
  // to keep that centre, which brings it back to 280 at the end.
  Point fixed{280 + centre.x * g.to, 400 + centre.y * g.to};

  allmc::growCard(*card, g.from, g.to, g.seconds);
  EXPECT_DOUBLE_EQ(card->scaleX(), g.from);
  // 0.5 seconds make 15 ticks and 0.2 seconds make 6. Rounding keeps a product just under a whole
  // number from losing the last tick.
  int ticks = static_cast<int>(std::lround(g.seconds * kTicksPerSecond));
  for (int tick = 0; tick <= ticks; ++tick) {
    runTo(tick);
    double expected = g.from + (g.to - g.from) * elastic(tick / (g.seconds * kTicksPerSecond));
    EXPECT_NEAR(card->scaleX(), expected, kTolerance) << "tick " << tick;
    expectNear(card->bounds(screen.get()).centre(), fixed, "tick " + std::to_string(tick));
  }
  EXPECT_DOUBLE_EQ(card->scaleX(), g.to);
  EXPECT_NEAR(card->x(), 280, kTolerance);
  EXPECT_NEAR(card->y(), 400, kTolerance);
}

// Named by the size the card grows to: the battle rows' 1 and the purchase grid's 0.8.
INSTANTIATE_TEST_SUITE_P(BattleAndGrid, CardGrowthTest,
                         ::testing::Values(Growth{0.05, 1, 0.5}, Growth{0.05, 0.8, 0.2}),
                         [](const ::testing::TestParamInfo<Growth>& info) {
                           // Test names may not hold a decimal point, so the scale is written in
                           // hundredths: 0.8 gives ToScale80 and 1 gives ToScale100. The added
                           // half guards against truncation.
                           return "ToScale" + std::to_string(static_cast<int>(info.param.to * 100 + 0.5));
                         });

TEST_F(MotionTest, CardsInASequenceGrowOneAfterAnother) {
  platform::TweenSequence sequence;
  std::shared_ptr<Coins> cards[2];
  for (int i = 0; i < 2; ++i) {
    cards[i] = std::make_shared<Coins>();
    cards[i]->setPosition(80 + 200 * i, 400);
    screen->addChild(cards[i]);
    allmc::appendCardGrowth(sequence, *cards[i], 0.05, 1, 0.5);
  }
  // Each growth takes 15 ticks. At the end of the first, the waiting card must already show its
  // starting scale, not its full size.
  runTo(15);
  EXPECT_DOUBLE_EQ(cards[0]->scaleX(), 1);
  EXPECT_DOUBLE_EQ(cards[1]->scaleX(), 0.05) << "waits for its turn";
  runTo(30);
  EXPECT_DOUBLE_EQ(cards[1]->scaleX(), 1);
  EXPECT_NEAR(cards[1]->x(), 280, kTolerance);
  EXPECT_NEAR(cards[1]->y(), 400, kTolerance);
}

// --- panels ---

TEST_F(MotionTest, SlideInComesFromTheLeftElastically) {
  auto panel = std::make_shared<sms>();
  allmc::slideIn(*screen, panel);
  EXPECT_TRUE(onTop(*panel));
  for (int tick : {0, 1, 4, 9, 15, 29, 30}) {
    runTo(tick);
    // The panel travels 1390 from -1571 to its resting place at -181. At tick 9, p = 0.875 puts it
    // at -354.75; at tick 15, p = 1.015625 carries it about 22 past the resting place before it
    // settles.
    EXPECT_NEAR(panel->x(), -1571 + 1390 * elastic(tick / kTicksPerSecond), kTolerance) << "tick " << tick;
    EXPECT_DOUBLE_EQ(panel->y(), 25);
  }
  EXPECT_DOUBLE_EQ(panel->x(), -181);
}

TEST_F(MotionTest, ReopenedWithinASecondOfRemovalTheNewSlideDecides) {
  auto panel = std::make_shared<sms>();
  allmc::slideIn(*screen, panel);
  runTo(30);
  allmc::slideOut(*panel, allmc::SlideOut::RemoveAtOnce);
  EXPECT_EQ(panel->parent(), nullptr) << "gone at once";
  runTo(40);
  allmc::slideIn(*screen, panel);
  EXPECT_TRUE(onTop(*panel));
  runTo(70);
  EXPECT_DOUBLE_EQ(panel->x(), -181);
  // By tick 100 more than a second has passed since both the removal at 30 and the reopening at
  // 40, so a leftover motion from either would have shown itself.
  runTo(100);
  EXPECT_DOUBLE_EQ(panel->x(), -181);
}

TEST_F(MotionTest, ASecondSlideInWhileMovingEndsShown) {
  auto panel = std::make_shared<djsm>();
  allmc::slideIn(*screen, panel);
  runTo(6);
  allmc::slideIn(*screen, panel);
  // Checked before any frame runs: the jump back to the left edge happens inside the call, and the
  // full slide then takes ticks 6 to 36.
  EXPECT_DOUBLE_EQ(panel->x(), -1571) << "starts again from the left";
  runTo(36);
  EXPECT_DOUBLE_EQ(panel->x(), -181);
}

TEST_F(MotionTest, SlideAwayLeavesThePanelAttachedOutOfView) {
  auto panel = std::make_shared<sms>();
  allmc::slideIn(*screen, panel);
  runTo(30);
  allmc::slideOut(*panel, allmc::SlideOut::Away);
  runTo(60);
  EXPECT_EQ(panel->parent(), screen.get());
  EXPECT_DOUBLE_EQ(panel->x(), -1571);
  // The panel is still a child of the screen, so the next slideIn has to raise it above this newer
  // sibling as well as move it.
  screen->addChild(std::make_shared<platform::DisplayObject>("later"));
  allmc::slideIn(*screen, panel);
  EXPECT_TRUE(onTop(*panel));
  runTo(90);
  EXPECT_DOUBLE_EQ(panel->x(), -181);
}

TEST_F(MotionTest, RemoveWithoutMotionMovesNothing) {
  auto panel = std::make_shared<sms>();
  allmc::slideIn(*screen, panel);
  runTo(30);
  // With no motion to run there is nothing to return, hence the null result. The position is read
  // again 15 ticks later to show that no slide was started on the detached panel.
  EXPECT_EQ(allmc::slideOut(*panel, allmc::SlideOut::RemoveWithoutMotion), nullptr);
  EXPECT_EQ(panel->parent(), nullptr);
  runTo(45);
  EXPECT_DOUBLE_EQ(panel->x(), -181);
}

}  // namespace
