/*
 * Keeps one time that comes either from counted ticks or from the steady clock, and carries it
 * over when the source changes. In real time readers see the value latched by the last tick, not a
 * live reading.
 */
#include "platform/time/clock.h"

#include <cmath>

#include "platform/system/log.h"

namespace platform {

Clock::Clock() : realEpoch_(Steady::now()) {}

double Clock::virtualNowMs() const {
  return baseMs_ + static_cast<double>(ticksAtRate_) * 1000.0 / fps_;
}

double Clock::realElapsedMs() const {
  return std::chrono::duration<double, std::milli>(Steady::now() - realEpoch_).count();
}

double Clock::nowMs() const { return virtual_ ? virtualNowMs() : latchedRealMs_; }

void Clock::setFrameRate(double ticksPerSecond) {
  if (!std::isfinite(ticksPerSecond) || ticksPerSecond <= 0) {
    debugLog("clock: frame rate ", ticksPerSecond, " ignored, staying at ", fps_);
    return;
  }
  // Bank the time reached before the rate changes: 30 ticks at 30 a second become a base of 1000
  // ms. Left in the tick count, they would be worth only 500 ms at 60.
  if (virtual_) {
    baseMs_ = virtualNowMs();
    ticksAtRate_ = 0;
  }
  fps_ = ticksPerSecond;
}

void Clock::useVirtualTime() {
  if (virtual_) return;
  baseMs_ = latchedRealMs_;
  ticksAtRate_ = 0;
  virtual_ = true;
}

void Clock::useRealTime() {
  if (!virtual_) return;
  double now = virtualNowMs();
  // An epoch set this far in the past makes the next reading continue from the virtual time.
  realEpoch_ = Steady::now() - std::chrono::duration_cast<Steady::duration>(
                                   std::chrono::duration<double, std::milli>(now));
  latchedRealMs_ = now;
  virtual_ = false;
}

void Clock::advanceTick() {
  ++tick_;
  if (virtual_)
    ++ticksAtRate_;
  else
    latchedRealMs_ = realElapsedMs();
}

void Clock::reset() { *this = Clock(); }

Clock& clock() {
  static Clock instance;
  return instance;
}

}  // namespace platform
