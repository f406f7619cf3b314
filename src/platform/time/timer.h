#pragma once
// Millisecond timers on the runtime clock.
//
// A running timer ticks each time its delay has passed since start() (or
// since the last setDelay() while running): its due times are
// start + delay, start + 2 delay, ..., so a long run does not drift. Due
// timers fire once the frame loop reaches stepTimers(): when several are due
// in one frame they fire in the order of their due times, ties in the order
// in which they were started. A timer fires at most once per frame: when its
// delay is shorter than a frame, the due times that fell inside the frame
// are passed over (as a display runtime's timers do; game code counts timer
// ticks, and a burst of catch-up ticks in one frame would only show as a
// jump). A timer stopped, reset or restarted by a handler that runs earlier
// in the same frame does not fire in that frame.
//
// The frame loop knows timers only weakly: a timer whose last owner dropped
// it never fires again. Listeners are attached with the owner + member
// function API of EventDispatcher, so a handler of a destroyed owner never
// runs either.
#include <cstdint>
#include <memory>

#include "platform/events/event.h"

namespace platform {

class Timer : public EventDispatcher {
 public:
  // repeatCount 0 ticks for ever; after repeatCount ticks the timer stops
  // and dispatches TimerComplete. A negative delay or repeat count is
  // reported in the debug log and taken as 0.
  explicit Timer(double delayMs, int repeatCount = 0);

  // Starts counting from now; nothing when already running.
  void start();
  // Stops; the count stays.
  void stop();
  // Stops and sets the count back to 0.
  void reset();

  bool running() const;
  int currentCount() const { return count_; }

  double delay() const { return delayMs_; }
  // While running, the new delay counts from now.
  void setDelay(double ms);
  int repeatCount() const { return repeatCount_; }
  // A repeat count that the timer has already reached stops it.
  void setRepeatCount(int n);

 private:
  friend struct TimerQueue;
  double nextDueMs() const { return anchorMs_ + static_cast<double>(stepsSinceAnchor_) * delayMs_; }
  void restartSchedule();
  void fire(double nowMs);
  void dispatchOwn(EventType type);

  double delayMs_;
  int repeatCount_;
  int count_ = 0;
  bool running_ = false;
  // The schedule: the n-th due time since the anchor is anchor + n × delay.
  double anchorMs_ = 0;
  std::int64_t stepsSinceAnchor_ = 1;
  std::uint64_t startOrder_ = 0;  // ties between equal due times
  std::uint64_t run_ = 0;         // changes at every start and stop
  std::uint64_t queuedIn_ = 0;    // the queue generation this timer is listed in, 0: none
};

using TimerPtr = std::shared_ptr<Timer>;

inline TimerPtr makeTimer(double delayMs, int repeatCount = 0) {
  return std::make_shared<Timer>(delayMs, repeatCount);
}

// Frame loop: fires the timers that are due on the clock.
void stepTimers();
// Forgets every timer (tests): none of them fires again until restarted.
void resetTimers();
// Detaches the listeners of `owners` from every running timer, and stops a
// timer that is left with no listener (the runtime, when objects leave the
// stage).
void endTimersOwnedBy(const OwnerSet& owners);

}  // namespace platform
