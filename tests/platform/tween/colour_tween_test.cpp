/*
 * Checks colour offset tweens whose length and delay are counted in ticks. A test starts a tween
 * on the snapshot object, runs ticks and compares the red, green and blue offsets with a straight
 * line from the start values to the target. The returned handle may be dropped, as some tests do;
 * the tween runs on without it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/time/clock.h"
#include "platform/time/frame_scheduler.h"
#include "platform/time/runtime_fixture.h"
#include "platform/tween/tween.h"

using namespace platform;

class ColourTweenTest : public RuntimeTest {
 protected:
  std::shared_ptr<DisplayObject> snapshot = std::make_shared<DisplayObject>("snapshot");
  void expectOffsets(double v, int tick) {
    const ColourOffset& c = snapshot->colourOffset();
    EXPECT_DOUBLE_EQ(c.r, v) << "tick " << tick;
    EXPECT_DOUBLE_EQ(c.g, v) << "tick " << tick;
    EXPECT_DOUBLE_EQ(c.b, v) << "tick " << tick;
  }
};

TEST_F(ColourTweenTest, FadeOutOverTenTicksDarkensInEqualStepsToExactlyBlack) {
  auto fade = colourTweenTicks(*snapshot, 10, {-255, -255, -255});
  runTicks(0);
  expectOffsets(0, 0);
  for (int k = 1; k <= 10; ++k) {
    runTick();
    expectOffsets(-25.5 * k, k);
  }
  // Compared exactly, unlike the steps before, because the last step must land on the target
  // without a rounding remainder.
  EXPECT_EQ(snapshot->colourOffset().r, -255.0);
  EXPECT_EQ(fade->state(), Tween::State::Completed);
}

TEST_F(ColourTweenTest, StartValuesAreReadOnTheFirstUpdate) {
  colourTweenTicks(*snapshot, 4, {0, 0, 0});
  snapshot->setColourOffset({-255, -255, -255});  // after the call, before tick 1
  for (int k = 1; k <= 4; ++k) {
    runTick();
    // From -255 to 0 in 4 ticks gives -191.25, -127.5, -63.75 and 0. Had the start been read at
    // the call, the offsets would stay at 0.
    expectOffsets(-255 + 255.0 * k / 4, k);
  }
}

TEST_F(ColourTweenTest, DelayPostponesTheChangeByWholeTicks) {
  colourTweenTicks(*snapshot, 2, {-100, -100, -100}, 3);
  // Ticks 1 to 3 are the delay, and the 2 ticks of change follow, so the end falls on tick 5.
  runTicks(3);
  expectOffsets(0, 3);
  runTick();
  expectOffsets(-50, 4);
  runTick();
  expectOffsets(-100, 5);
}

TEST_F(ColourTweenTest, FadeInOfOneTickShowsFullColourAtTickOneBeforeTheEndStep) {
  // The fade's own bookkeeping: offsets from black, an end step on tick N + 1.
  snapshot->setColourOffset({-255, -255, -255});
  auto fade = colourTweenTicks(*snapshot, 1, {0, 0, 0});
  int endTick = 0;
  // For a fade of N = 1 the end step is booked at N + 1 = 2, which leaves tick 1 to show the
  // finished colour.
  callAfterTicks(2, snapshot->life(), [&] { endTick = static_cast<int>(platform::clock().tickCount()); });
  runTick();
  expectOffsets(0, 1);
  EXPECT_EQ(endTick, 0);
  runTick();
  EXPECT_EQ(endTick, 2);
  EXPECT_TRUE(fade->finished());
}
