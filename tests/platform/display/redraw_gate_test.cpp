// The window draws a frame after a tick only when the display changed.
#include "platform/display/redraw_gate.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/display/clip.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "platform/time/runtime_fixture.h"
#include "platform/tween/tween.h"

using namespace platform;

namespace {

// Putting the screen and label on the stage is itself a change waiting to be drawn. Most tests
// therefore start with framesOver(1) to use up that frame and count what comes after it.
class RedrawGateTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    stage().addChild(screen);
    screen->addChild(label);
    label->setText("title");
  }

  // How many of the next n ticks end with a frame drawn.
  int framesOver(int n) {
    int drawn = 0;
    for (int i = 0; i < n; ++i) {
      runTick();
      // The gate is asked once after each tick. A true answer uses up the pending change, so
      // asking twice in one tick would upset the count.
      if (gate.frameDue()) ++drawn;
    }
    return drawn;
  }

  std::shared_ptr<DisplayObject> screen = std::make_shared<DisplayObject>("screen");
  std::shared_ptr<TextField> label = std::make_shared<TextField>("label", 200, 40);
  RedrawGate gate;
};

TEST_F(RedrawGateTest, AStaticScreenDrawsNoSecondFrame) {
  EXPECT_EQ(framesOver(1), 1) << "the first frame is always drawn";
  EXPECT_EQ(framesOver(60), 0);
}

TEST_F(RedrawGateTest, AMovingTweenDrawsEveryTickAndNoneOnceItEnds) {
  framesOver(1);
  tweenTo(*screen, 1, {{Prop::X, 300}}, ease::linear, {});  // 30 ticks at 30 a second
  // The tick that brings x to its final 300 still changes the display, so all 30 ticks draw and
  // the next ten do not.
  EXPECT_EQ(framesOver(30), 30);
  EXPECT_DOUBLE_EQ(screen->x(), 300);
  EXPECT_EQ(framesOver(10), 0);
}

TEST_F(RedrawGateTest, ATextChangeDrawsOnce) {
  framesOver(1);
  label->setText("press to start");
  EXPECT_EQ(framesOver(10), 1);
  label->setText("press to start");  // the same text again
  EXPECT_EQ(framesOver(10), 0);
}

TEST_F(RedrawGateTest, ChildListsPropertiesAndClipFramesDrawOnceEach) {
  framesOver(1);
  auto clip = std::make_shared<Clip>("clip", 3);
  screen->addChild(clip);
  // A three-frame clip that played on its own would change on later ticks too, so a count of one
  // also shows that a new clip stands still.
  EXPECT_EQ(framesOver(3), 1) << "a child added";
  clip->gotoAndStop(2);
  EXPECT_EQ(framesOver(3), 1) << "a frame changed";
  clip->gotoAndStop(2);
  screen->setVisible(true);
  screen->setAlpha(1);
  EXPECT_EQ(framesOver(3), 0) << "values the objects already had";
  screen->setAlpha(0.5);
  EXPECT_EQ(framesOver(3), 1) << "a property changed";
  screen->removeChild(*clip);
  EXPECT_EQ(framesOver(3), 1) << "a child removed";
}

TEST_F(RedrawGateTest, ALostPictureIsDrawnAgain) {
  framesOver(1);
  // Nothing in the tree has changed here; the request alone makes one frame due.
  gate.repaint();
  EXPECT_EQ(framesOver(3), 1);
}

}  // namespace
