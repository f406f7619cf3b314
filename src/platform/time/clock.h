#pragma once
// The one clock of the runtime. The frame loop advances it one frame tick at
// a time; timers and tweens read the time from it.
//
// Virtual time (the default; headless runs and tests): time moves only when
// the frame loop ticks, by exactly 1000 / frameRate ms a tick. The time is
// kept as a whole number of ticks at the current rate plus the time reached
// before the last rate change, so 150 ticks at 30 ticks a second are exactly
// 5000 ms, with no drift from adding up fractions.
//
// Real time (the window): the time is the steady clock's, read when the tick
// starts, so everything handled during one tick sees the same time.
#include <chrono>
#include <cstdint>

namespace platform {

class Clock {
 public:
  static constexpr double kDefaultFrameRate = 30;

  Clock();

  // Milliseconds since the clock was reset, as of the current tick.
  double nowMs() const;
  // Frame ticks since the clock was reset.
  std::int64_t tickCount() const { return tick_; }

  double frameRate() const { return fps_; }
  double frameIntervalMs() const { return 1000.0 / fps_; }
  // Ticks a second from the next tick on. A rate that is not a positive
  // finite number is reported in the debug log and ignored.
  void setFrameRate(double ticksPerSecond);

  bool isVirtual() const { return virtual_; }
  // Switch the time source; the time goes on from where it stands.
  void useVirtualTime();
  void useRealTime();

  // One frame tick (called by the frame loop only).
  void advanceTick();

  // Virtual time at 0 ms, tick 0, the default frame rate.
  void reset();

 private:
  using Steady = std::chrono::steady_clock;
  double virtualNowMs() const;
  double realElapsedMs() const;

  bool virtual_ = true;
  double fps_ = kDefaultFrameRate;
  std::int64_t tick_ = 0;
  // Virtual time: baseMs_ was reached at the last rate change, ticksAtRate_
  // ticks have passed since.
  double baseMs_ = 0;
  std::int64_t ticksAtRate_ = 0;
  // Real time: the steady clock's reading at time 0, and the time latched at
  // the start of the current tick.
  Steady::time_point realEpoch_;
  double latchedRealMs_ = 0;
};

// The clock of the process.
Clock& clock();

// Times that come out of the clock are exact multiples of a tick only up to
// rounding; comparisons of due times allow this much.
constexpr double kTimeToleranceMs = 1e-6;

}  // namespace platform
