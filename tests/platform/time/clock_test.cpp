/*
 * Checks how the platform clock turns ticks into milliseconds, first in virtual time and at the
 * end in real time. The fixture resets the runtime around a test, so tick counts start at 0 and
 * the rate at 30. Tests move time on with runTick, runTicks or runForMs and then read the shared
 * clock.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/system/log.h"
#include "platform/time/clock.h"
#include "platform/time/runtime_fixture.h"

using namespace platform;

using ClockTest = RuntimeTest;

TEST_F(ClockTest, VirtualTimeIsAnExactCountOfTicks) {
  runTicks(150);
  EXPECT_EQ(platform::clock().tickCount(), 150);
  EXPECT_EQ(platform::clock().nowMs(), 5000.0);
  runTicks(3 * 30 * 60 - 150);  // three minutes
  EXPECT_EQ(platform::clock().nowMs(), 180000.0);
}

TEST_F(ClockTest, FrameRateChangeKeepsTheTimeReachedAndAppliesFromTheNextTick) {
  runTicks(45);  // 1500 ms at 30
  platform::clock().setFrameRate(60);
  EXPECT_EQ(platform::clock().nowMs(), 1500.0);
  // 60 ticks at the new rate add 1000 ms to the 1500 already reached. Dividing the whole count by
  // the new rate would give 105 / 60 s = 1750 ms instead.
  runTicks(60);
  EXPECT_EQ(platform::clock().nowMs(), 2500.0);
  EXPECT_EQ(platform::clock().tickCount(), 105);
}

TEST_F(ClockTest, ImpossibleFrameRateIsReportedAndIgnored) {
  LogCapture log;
  for (double bad : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN()}) platform::clock().setFrameRate(bad);
  EXPECT_EQ(platform::clock().frameRate(), 30.0);
  EXPECT_EQ(log.lines().size(), 3u);
  EXPECT_TRUE(log.contains("frame rate"));
}

TEST_F(ClockTest, RunForMsRunsUntilTheTimeHasPassed) {
  struct Case {
    double ms;
    int ticks;
  };
  // Part of a tick counts as a whole one: 50 ms is 1.5 ticks at 30 a second, so 2 run, while 100
  // ms is exactly 3.
  for (Case c : {Case{5000, 150}, Case{100, 3}, Case{50, 2}, Case{1, 1}, Case{0, 0}}) {
    resetForTest();
    runForMs(c.ms);
    EXPECT_EQ(platform::clock().tickCount(), c.ticks) << c.ms << " ms";
  }
}

TEST_F(ClockTest, RealTimeGoesOnFromTheVirtualTimeAndStandsStillWithinATick) {
  runTicks(30);
  platform::clock().useRealTime();
  EXPECT_EQ(platform::clock().nowMs(), 1000.0);
  runTick();
  double t = platform::clock().nowMs();
  EXPECT_GE(t, 1000.0);
  EXPECT_EQ(platform::clock().nowMs(), t);  // latched until the next tick
  platform::clock().useVirtualTime();
  EXPECT_EQ(platform::clock().nowMs(), t);
}
