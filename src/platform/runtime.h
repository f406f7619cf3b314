#pragma once
// The frame loop's steps. One frame tick, in order: the clock moves one tick,
// due timers fire (in due order), finished sounds report, tweens move, the calls booked for this tick
// run, then frame handlers and clip frame scripts run. Drawing is left to the
// caller, after runTick() returns.
namespace platform {

void runTick();
void runTicks(int n);
// Runs frame ticks until ms milliseconds have passed on the clock (at least
// the time asked for: a time between two ticks runs to the later one). On
// real time it runs the number of ticks that ms take at the frame rate.
void runForMs(double ms);

// A fresh runtime for a test: virtual clock at 0 ms, tick 0, 30 ticks a
// second, no timers, tweens or booked tick calls, and no object held for
// running off-stage.
void resetForTest();

}  // namespace platform
